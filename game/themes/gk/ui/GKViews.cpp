/*
 * Builds three GrillKing screens in code: the loading screen, the intro page about the burger and
 * the tutorial with its rule slides. Each function works the same way: it creates a root under the
 * given canvas, lays out pictures, texts and buttons on it, then adds the view component and hands
 * it pointers to the parts it will drive. The functions share only constants, so they do not
 * depend on each other or on a call order, and every call builds a new tree.
 */
#include "game/themes/gk/ui/GKViews.h"

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/scenes/SceneKit.h"
#include "game/themes/common/ThemeViewKit.h"
#include "game/themes/gk/ui/GrillKingLoadingView.h"
#include "game/themes/gk/ui/GrillKingSlotInfoView.h"
#include "game/themes/gk/ui/GrillKingStaticTutorial.h"

namespace Game::UI::SlotIntro::GrillKing {

using engine::Color;
using engine::Image;
using engine::RectTransform;
using engine::SceneObject;
using engine::Vec2;
using Scenes::SceneKit;
using Themes::ThemeViewKit;

namespace {
constexpr Color kCream = Color{1.0f, 0.95f, 0.82f, 1};
constexpr Color kGold = Color{1.0f, 0.84f, 0.29f, 1};

// One tutorial page as plain data. The vector member keeps the slide table const rather than
// constexpr.
struct Slide {
  const char* title;
  const char* lines;
  std::vector<const char*> pictures;  // a row under the text
};

// The rules, one slide each.
const Slide kSlides[] = {
    {"HOW TO WIN",
     "30 lines pay left to right from the first reel.\nWILD stands in for every symbol but the "
     "SCATTER.\nThe mystery symbol turns into the same picture on every reel at each spin.",
     {"gk/wild", "gk/mystery", "gk/girl", "gk/meat_patty", "gk/a"}},
    {"FREE SPINS",
     "3 or more SCATTER vans anywhere start 10 free spins.\nThe scatter also pays on its own, like "
     "a "
     "line.\nIn free spins the extra reel serves an ingredient at every spin.",
     {"gk/van", "gk/van", "gk/van"}},
    {"BUILD THE BURGER",
     "Each new ingredient lands on the burger and turns wild for the rest of the run.\n4, 6 and 8 "
     "ingredients give extra spins; at 6 every wild pays x2, at 8 x5.\nCollect the fries and "
     "finish the burger: 150,000,000 GC jackpot!",
     {"gk/meat_patty", "gk/bacon", "gk/cheese", "gk/egg", "gk/tomato", "gk/lettuce", "gk/onions",
      "gk/pickle", "gk/jackpot_fries"}},
};
}  // namespace

// The shared kit lays out the whole screen; this only passes GrillKing's art, text and colours and
// connects the returned parts to the view. The glow goes in as its scene object, not as the image.
void GKViews::BuildLoadingView(SceneObject* lobbyCanvas) {
  const ThemeViewKit::LoadingScreen screen =
      ThemeViewKit::BuildLoadingScreen(lobbyCanvas, "GrillKingLoadingView", "gk/loading_bg",
                                       "Firing up the griddle...", 150, kGold, kCream);
  auto* view = screen.root->AddComponent<GrillKingLoadingView>();
  view->loaderFillImage = screen.fill;
  view->progress = screen.label;
  view->glowTransform = screen.glow->Owner();
  view->homeButton = screen.home;
}

void GKViews::BuildSlotInfoView(SceneObject* sceneCanvas) {
  SceneObject* root = ThemeViewKit::Layer(sceneCanvas, "GrillKingSlotInfoView", 60);
  // Sits on the root, so one alpha covers the page, texts, ingredients and button together.
  auto* group = root->AddComponent<engine::CanvasGroup>();
  // The loading screen's scenery without its big logo, which would show through the page as the
  // view fades.
  Image* page = ThemeViewKit::Picture(root, "Page", {0, 0}, {1920, 1080}, "gk/info_bg");
  // Makes the full-size page itself a raycast target, so a tap beside the button lands on it.
  page->SetRaycastTarget(true);
  ThemeViewKit::Picture(root, "Info", {0, -40}, {1500, 844}, "gk/info_page");
  ThemeViewKit::Picture(root, "Logo", {0, -320}, {720, 192}, "gk/logo");
  SceneKit::MakeText(root, "Title", {0, -150}, {1300, 80}, "BUILD THE BURGER, WIN THE JACKPOT", 54,
                     kGold);
  // The jackpot amount is fixed text, here and in the last tutorial slide; neither follows the
  // game data.
  SceneKit::MakeText(root, "Body", {0, 0}, {1300, 200},
                     "Free spins serve ingredients from the extra reel.\nEvery ingredient turns "
                     "wild. Finish the burger with the fries for 150,000,000 GC!",
                     38, kCream);
  // The burger's ingredients and the fries, in a row under the text.
  const char* pictures[] = {"gk/meat_patty", "gk/bacon",  "gk/cheese",
                            "gk/egg",        "gk/tomato", "gk/lettuce",
                            "gk/onions",     "gk/pickle", "gk/jackpot_fries"};
  // The bound must match the picture list. The row is centred for nine: x runs from -560 in steps
  // of 140 to -560 + 140 * 8 = 560.
  for (int i = 0; i < 9; ++i) {
    ThemeViewKit::Picture(root, std::string("Ingredient") + std::to_string(i),
                          {-560.0f + 140 * i, 160}, {120, 120}, pictures[i]);
  }
  engine::Button* tap = SceneKit::MakeButton(root, "TapToContinue", {0, 300}, {560, 130},
                                             "ui/button_orange", "TAP TO CONTINUE", 44);
  auto* view = root->AddComponent<GrillKingSlotInfoView>();
  view->contentCanvasGroup = group;
  view->tapToContinueButton = tap;
}

// `pays` fills the first slide's pay table; when it is empty, that slide falls back to the common
// layout with larger text and its row of pictures.
void GKViews::BuildTutorial(SceneObject* sceneCanvas,
                            const std::vector<Themes::PayTableView::Entry>& pays) {
  SceneObject* root = ThemeViewKit::Layer(sceneCanvas, "GrillKingStaticTutorial", 70);
  Image* dim = ThemeViewKit::Picture(root, "Dim", {0, 0}, {1920, 1080}, "ui/white",
                                     Color{0.05f, 0.01f, 0, 0.75f});
  dim->SetRaycastTarget(true);
  std::vector<SceneObject*> slides;
  int index = 0;
  // The index is raised while the slide is named, so in the rest of the body it is one ahead:
  // Slide0 is handled with index 1.
  for (const Slide& s : kSlides) {
    Image* slide = ThemeViewKit::Picture(root, "Slide" + std::to_string(index++), {0, 0},
                                         {1400, 800}, "gk/tutorial_slide");
    SceneKit::MakeText(slide->Owner(), "Title", {0, -290}, {1200, 90}, s.title, 64, kGold);
    // The first slide shows what every symbol pays under a shorter text.
    if (index == 1 && !pays.empty()) {
      SceneKit::MakeText(slide->Owner(), "Body", {0, -195}, {1180, 110}, s.lines, 28, kCream);
      Themes::PayTableView::Build(slide->Owner(), pays, {0, 95}, 8);
      slide->Owner()->SetActive(false);
      slides.push_back(slide->Owner());
      // Skips the common layout, including the picture row, which is why this branch has already
      // hidden and stored its slide itself.
      continue;
    }
    SceneKit::MakeText(slide->Owner(), "Body", {0, -40}, {1180, 360}, s.lines, 40, kCream);
    const float step = 130;
    // Centres the row on x = 0 for any count: five pictures start at -130 * 4 / 2 = -260 and end
    // at 260, nine run from -520 to 520.
    const float first = -step * static_cast<float>(s.pictures.size() - 1) / 2;
    for (size_t i = 0; i < s.pictures.size(); ++i) {
      ThemeViewKit::Picture(slide->Owner(), "Picture" + std::to_string(i), {first + step * i, 230},
                            {116, 116}, s.pictures[i]);
    }
    // Every slide is left inactive, so none shows until it is activated after this build.
    slide->Owner()->SetActive(false);
    slides.push_back(slide->Owner());
  }
  engine::Button* left =
      SceneKit::MakeButton(root, "LeftButton", {-780, 0}, {110, 110}, "ui/arrow_left");
  engine::Button* right =
      SceneKit::MakeButton(root, "RightButton", {780, 0}, {110, 110}, "ui/arrow_right");
  engine::Button* close =
      SceneKit::MakeButton(root, "CloseButton", {660, -370}, {100, 100}, "ui/round_close");
  auto* view = root->AddComponent<UI::GrillKingStaticTutorial>();
  // Keeps the table's order, with the pay table slide first.
  view->slides = slides;
  view->leftButton = left;
  view->rightButton = right;
  view->closeButton = close;
}

}  // namespace Game::UI::SlotIntro::GrillKing
