/*
 * Assembles FiestaParade's loading view, intro and rules slides in code. Each builder lays out
 * pictures, texts and buttons under one root object, then adds the view component to that root and
 * hands it pointers to the parts it will drive. The builders keep no state of their own; opening,
 * closing and turning pages belong to the view components.
 */
#include "game/themes/fp/ui/FPViews.h"

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/ui/Assets.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/scenes/SceneKit.h"
#include "game/slot_engine/CustomImageSpriteAnimator.h"
#include "game/themes/common/ThemeViewKit.h"
#include "game/themes/fp/ui/FPIntroView.h"
#include "game/themes/fp/ui/FPSlotLoadingView.h"
#include "game/themes/fp/ui/FiestaParadeStaticTutorial.h"
#include "game/themes/fp/ui/UIImageAnimation.h"

namespace Game::FP::UI {

using engine::Color;
using engine::Image;
using engine::RectTransform;
using engine::SceneObject;
using engine::Vec2;
using Scenes::SceneKit;
using Themes::ThemeViewKit;

namespace {
constexpr Color kPink = Color{1.0f, 0.42f, 0.72f, 1};
constexpr Color kGold = Color{1.0f, 0.87f, 0.36f, 1};
constexpr Color kCream = Color{1.0f, 0.96f, 0.9f, 1};

// A name without a sprite is left out rather than kept as an empty frame, so the result can be
// shorter than the list, or empty. The others keep their order.
std::vector<std::shared_ptr<const engine::Sprite>> Frames(
    std::initializer_list<const char*> names) {
  std::vector<std::shared_ptr<const engine::Sprite>> frames;
  for (const char* n : names)
    if (engine::Assets::HasSprite(n)) frames.push_back(engine::Assets::LoadSprite(n));
  return frames;
}

// Both pointers refer to string literals, which live as long as the program, so the table below
// can be constexpr.
struct Slide {
  const char* title;
  const char* lines;
};

// The order matters: BuildTutorial puts the pay table on whichever slide comes first, so the entry
// about wins has to stay there, with a text short enough for the 110-high box used in that case.
constexpr Slide kSlides[] = {
    {"HOW TO WIN",
     "Lines pay left to right from the first reel. WILD stands in for all but the\n"
     "green gem SCATTER. The mystery stack turns into one picture on every reel."},
    {"FREE SPINS",
     "3 or more green gems anywhere start 10 free spins.\nChoose an option: every win in the run "
     "is multiplied by its All WINS value,\nor spin the mystery slot for a surprise multiplier."},
    {"FIESTA!",
     "3 or more green gems during free spins add 10 more spins.\nStacked girls on a reel dance "
     "together as one tall girl."},
};
}  // namespace

void FPViews::BuildLoadingView(SceneObject* lobbyCanvas) {
  const ThemeViewKit::LoadingScreen screen =
      ThemeViewKit::BuildLoadingScreen(lobbyCanvas, "FPSlotLoadingView", "fp/loading_bg",
                                       "The parade is on its way...", 130, kPink, kCream);
  SceneObject* root = screen.root;
  // A feather that flutters beside the bar.
  Image* feather = ThemeViewKit::Picture(root, "Feather", {640, 300}, {90, 90}, "fp/feather");
  auto* flutter = feather->Owner()->AddComponent<UIImageAnimation>();
  flutter->animationFrames = Frames({"fp/feather", "fp/feather_green", "fp/feather_blue"});
  flutter->frameRate = 0.15f;
  // 0 means no time limit, so the feather goes on through its pictures; with all three present a
  // round takes 0.45 s at 0.15 s each.
  flutter->totalAnimationDuration = 0;
  flutter->callOnEnable = true;
  auto* view = root->AddComponent<Intro::FPSlotLoadingView>();
  view->loaderFillImage = screen.fill;
  view->progressText = screen.label;
  view->glowTransform = screen.glow->Owner();
  view->homeButton = screen.home;
}

void FPViews::BuildIntro(SceneObject* sceneCanvas) {
  SceneObject* root = ThemeViewKit::Layer(sceneCanvas, "FPIntroView", 60);
  Image* page = ThemeViewKit::Picture(root, "Page", {0, 0}, {1920, 1080}, "fp/intro_bg");
  // The page is as large as the 1920 x 1080 design area and takes the pointer, so clicks beside
  // the button do not reach what lies behind it.
  page->SetRaycastTarget(true);
  ThemeViewKit::Picture(root, "Frame", {0, -20}, {1500, 860}, "fp/intro_frame");
  SceneKit::MakeText(root, "Title", {0, -140}, {1300, 80}, "WELCOME TO THE FIESTA!", 60, kGold);
  SceneKit::MakeText(root, "Body", {0, -25}, {1300, 160},
                     "3 green gems start 10 free spins. Pick your All WINS multiplier\nor try the "
                     "mystery slot for up to x10!",
                     38, kCream);
  std::vector<SceneObject*> frames;
  const char* icons[] = {"fp/green_lady", "fp/wild", "fp/pink_lady"};
  std::vector<Game::SlotEngine::CustomImageSpriteAnimator*> animators;
  // Three frames stand 300 apart: x is -300, 0 and 300 for i = 0, 1 and 2.
  for (int i = 0; i < 3; ++i) {
    Image* frame =
        ThemeViewKit::Picture(root, "SelectionFrame" + std::to_string(i), {-300.0f + 300 * i, 125},
                              {190, 190}, "fp/option_highlight", kGold);
    frames.push_back(frame->Owner());
    // The icon is a child of its frame, so the scale pulse that FPIntroView::Load puts on the
    // frame carries the icon along.
    Image* icon = ThemeViewKit::Picture(frame->Owner(), "Icon", {0, 0}, {160, 160}, icons[i]);
    auto* anim = icon->Owner()->AddComponent<Game::SlotEngine::CustomImageSpriteAnimator>();
    anim->animationSprites = Frames({icons[i], "fp/green_gem", icons[i]});
    // FPIntroView starts these animators in Load and stops them in Close, so they must not start
    // by themselves.
    anim->playOnStart = false;
    anim->frameRate = 0.4f;
    animators.push_back(anim);
  }
  // The do-not-show-again box, inside the frame with the button: the game's check box, ticked
  // with a check mark.
  Image* box =
      ThemeViewKit::Picture(root, "DoNotShowAgain", {-380, 300}, {64, 64}, "ui/checkbox_off");
  box->SetRaycastTarget(true);
  Image* tick = ThemeViewKit::Picture(box->Owner(), "Tick", {0, 0}, {64, 64}, "ui/checkbox_on");
  auto* toggle = box->Owner()->AddComponent<engine::Toggle>();
  toggle->SetCheckmark(tick);
  // Sets the starting state without raising OnValueChanged, whose listener in FPIntroView writes
  // the stored preference.
  toggle->SetIsOnWithoutNotify(false);
  SceneKit::MakeText(root, "DoNotShowAgainLabel", {-90, 300}, {480, 60}, "Do not show again", 34,
                     kCream, engine::TextAlign::Left);
  engine::Button* go =
      SceneKit::MakeButton(root, "ContinueButton", {330, 295}, {360, 114}, "fp/button_continue");
  // FPIntroView::OnStart adds listeners only to a button and a toggle it finds set, so these
  // fields have to be filled before it runs.
  auto* view = root->AddComponent<Intro::FPIntroView>();
  view->continueButton = go;
  view->doNotShowAgainToggle = toggle;
  view->customImageSpriteAnimators = animators;
  view->selectionFrameImages = frames;
}

// With an empty `pays`, the default, every slide gets the large text layout and no pay table is
// built.
void FPViews::BuildTutorial(SceneObject* sceneCanvas,
                            const std::vector<Themes::PayTableView::Entry>& pays) {
  SceneObject* root = ThemeViewKit::Layer(sceneCanvas, "FiestaParadeStaticTutorial", 70);
  Image* dim = ThemeViewKit::Picture(root, "Dim", {0, 0}, {1920, 1080}, "ui/white",
                                     Color{0.08f, 0, 0.1f, 0.75f});
  // The dimmed backdrop takes the clicks that miss the buttons, so the scene under the rules does
  // not get them.
  dim->SetRaycastTarget(true);
  std::vector<SceneObject*> slides;
  int index = 0;
  for (const Slide& s : kSlides) {
    Image* slide = ThemeViewKit::Picture(root, "Slide" + std::to_string(index++), {0, 0},
                                         {1400, 800}, "fp/tutorial_slide");
    SceneKit::MakeText(slide->Owner(), "Title", {0, -290}, {1200, 90}, s.title, 64, kGold);
    // The index was already raised while naming the slide, so 1 here means the first one, named
    // "Slide0".
    if (index == 1 && !pays.empty()) {
      // The first slide: what every symbol pays, under a shorter text.
      SceneKit::MakeText(slide->Owner(), "Body", {0, -195}, {1180, 110}, s.lines, 30, kCream);
      Themes::PayTableView::Build(slide->Owner(), pays, {0, 100}, 5);
    } else {
      SceneKit::MakeText(slide->Owner(), "Body", {0, 20}, {1180, 420}, s.lines, 40, kCream);
    }
    // The slides all lie at the same place, so each starts hidden; otherwise they would show on
    // top of one another.
    slide->Owner()->SetActive(false);
    slides.push_back(slide->Owner());
  }
  engine::Button* left =
      SceneKit::MakeButton(root, "LeftButton", {-780, 0}, {120, 120}, "ui/button_green", "<", 60);
  engine::Button* right =
      SceneKit::MakeButton(root, "RightButton", {780, 0}, {120, 120}, "ui/button_green", ">", 60);
  engine::Button* close = SceneKit::MakeButton(root, "CloseButton", {660, -380}, {100, 100},
                                               "ui/button_green", "X", 50);
  auto* view = root->AddComponent<FiestaParadeStaticTutorial>();
  view->slides = slides;
  view->leftButton = left;
  view->rightButton = right;
  // The click action tests this pointer first, so a click after the view is gone does nothing.
  engine::Ptr<FiestaParadeStaticTutorial> self(view);
  close->OnClick().AddListener([self] {
    if (self) self->OnClickBack();
  });
}

}  // namespace Game::FP::UI
