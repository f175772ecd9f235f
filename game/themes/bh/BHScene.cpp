/*
 * Builds the BrewHaul slot scene in code and wires its controllers together, and builds the
 * theme's loading view for the lobby. Build loads the data, creates the game on an inactive host,
 * has the shared slot builder lay out the reels and the panel, and then adds the theme's village,
 * meter, popups and tutorial to the root it gets back. The helpers create objects and fill in the
 * public fields of the components they add. The game's host is switched on near the end, once
 * everything the game points to exists.
 */
#include "game/themes/bh/BHScene.h"

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/AnimationClip.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Assets.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SkeletonAnimation.h"
#include "game/scenes/SceneKit.h"
#include "game/slot_engine/ControlPanelView.h"
#include "game/slot_engine/CustomImageSpriteAnimator.h"
#include "game/slot_engine/ReelIconController.h"
#include "game/slot_engine/SlotCheats.h"
#include "game/slot_engine/SlotReelController.h"
#include "game/slot_engine/SlotSceneBuilder.h"
#include "game/themes/bh/BHAnimationEvents.h"
#include "game/themes/bh/BHBackgroundController.h"
#include "game/themes/bh/BHCongratulationPopup.h"
#include "game/themes/bh/BHFreeSpinPopup.h"
#include "game/themes/bh/BHHudAnimator.h"
#include "game/themes/bh/BHPopupHandler.h"
#include "game/themes/bh/BHReelAnimator.h"
#include "game/themes/bh/BHSlotGame.h"
#include "game/themes/bh/JackpotTubeController.h"
#include "game/themes/bh/WinAmountHighlighter.h"
#include "game/themes/bh/ui/BHIntroView.h"
#include "game/themes/bh/ui/BHLoadingView.h"
#include "game/themes/bh/ui/BrewHaulStaticTutorial.h"
#include "game/themes/common/PayTableView.h"
#include "game/ui/Alert.h"
#include "game/ui/CommonPopup.h"

namespace Game::BH {

using engine::AnimationClip;
using engine::AnimProperty;
using engine::Color;
using engine::Ease;
using engine::SceneObject;
using engine::Vec2;
using Scenes::SceneKit;
using SlotEngine::BHSymbolCode;

namespace {

// The game of the scene built last, as BHScene::Game gives it out. Build clears it first, so after
// a failed load no earlier scene's game is handed out.
engine::Ptr<BHSlotGame> lastGame;

const Color kGold = Color::FromHex(0xffd54a);
const Color kCream = Color::FromHex(0xfff3d0);

// A nested layer with its own drawing order.
SceneObject* Layer(SceneObject* parent, const std::string& name, int order) {
  SceneObject* layer = engine::RectTransform::CreateObject(name, parent, {960, 540}, {1920, 1080});
  auto* canvas = layer->AddComponent<engine::Canvas>();
  canvas->SetOverrideSorting(true);
  // The orders used here are 600 for the popups, 700 for the tutorial and 800 for the intro, so
  // the intro covers the tutorial and the tutorial covers the popups. The loading view takes 900
  // on the lobby's canvas.
  canvas->SetSortingOrder(order);
  return layer;
}

// The village: day by default, night fading in on the transition; the spotlight and the flag.
void BuildVillage(SceneObject* root) {
  // The backdrop and its image come from the shared slot builder, so this can only run after
  // SlotSceneBuilder::Build.
  SceneObject* backdrop = root->Find("Backdrop");
  auto* day = backdrop->GetComponent<engine::Image>();
  SceneKit::SetSprite(day, "bh/bg_day");
  day->SetColor(Color::White());
  engine::Image* night =
      SceneKit::MakeImage(backdrop, "Night", {0, 0}, {1920, 1080}, "bh/bg_night");
  // The night picture lies over the day one and starts out clear. The transition only raises its
  // alpha, and the day picture underneath stays as it is.
  night->SetAlpha(0);
  auto* village = backdrop->AddComponent<engine::SkeletonAnimation>();
  auto toNight = std::make_shared<AnimationClip>("day-to-night", 1.5f);
  // "Night" is the name of the child made above, and the clip's name equals the default of
  // villageTransitionName in BHBackgroundController. Rename either one on one side only and night
  // no longer falls.
  toNight->AddTrack("Night", AnimProperty::Alpha, {{0, 0, Ease::InOutSine}, {1.5f, 1}});
  village->AddAnimation(toNight);
  engine::Image* spot =
      SceneKit::MakeImage(root, "SpotLight", {960, 420}, {800, 1080}, "bh/spotlight");
  // Directly after the backdrop among its siblings: in front of the village, but behind the other
  // objects that already follow the backdrop.
  spot->Owner()->SetSiblingIndex(backdrop->SiblingIndex() + 1);
  spot->Owner()->SetActive(false);
  SceneObject* flagHolder =
      engine::RectTransform::CreateObject("FlagHolder", root, {1750, 760}, {300, 200});
  SceneKit::MakeImage(flagHolder, "Flag", {0, 0}, {300, 200}, "bh/flag_base");
  auto* flag = flagHolder->AddComponent<engine::SkeletonAnimation>();
  auto sprite = [](const char* name) {
    // A sprite that does not exist becomes null here, without a call to LoadSprite.
    return engine::Assets::HasSprite(name) ? engine::Assets::LoadSprite(name) : nullptr;
  };
  flag->AddSkin("flag-base", {{"Flag", sprite("bh/flag_base")}});
  flag->AddSkin("flag-feature", {{"Flag", sprite("bh/flag_feature")}});
  auto wave = std::make_shared<AnimationClip>("wave", 2.0f, true);
  // Swings from -3 to 3 in the first second and back in the next. The first and last keys are
  // equal, so the loop has no visible seam.
  wave->AddTrack("Flag", AnimProperty::Rotation,
                 {{0, -3, Ease::InOutSine}, {1, 3, Ease::InOutSine}, {2, -3}});
  flag->AddAnimation(wave);
  flag->SetAnimation(0, "wave", true);
  flag->SetSkin("flag-base");

  SceneObject* host = SceneObject::Create("Background", root);
  // Kept inactive while the controller is wired. On an active object its enable hook would run as
  // soon as it is added, with the fields still null.
  host->SetActive(false);
  auto* bg = host->AddComponent<BHBackgroundController>();
  bg->villageAnimation = village;
  bg->flagAnimation = flag;
  bg->spotLight = spot->Owner();
  host->SetActive(true);
}

// Every cell gets BrewHaul's animation player, reel animator and animation-event relay.
void BuildCellAnimators(SlotEngine::SlotGameController* grid) {
  for (SlotEngine::SlotReelController* reel : grid->reels) {
    for (SlotEngine::ReelIconController* cell : reel->reelIcons) {
      SceneObject* o = cell->Owner();
      auto* animator = o->AddComponent<engine::Animator>();
      BHReelAnimator::AddCellStates(animator);
      // A cell at rest does not animate. BHReelAnimator switches this on for a win, a landing or a
      // special symbol, and off again afterwards.
      animator->SetEnabled(false);
      auto* reelAnimator = o->AddComponent<BHReelAnimator>();
      reelAnimator->reelIconController = cell;
      reelAnimator->iconAnimController = animator;
      auto* relay = o->AddComponent<BHAnimationEvents>();
      relay->animator = animator;
      relay->reelAnimator = reelAnimator;
      relay->SetEnabled(false);  // listens from its enable hook, now that it is wired
      relay->SetEnabled(true);
      // The link goes both ways: the cell finds its animator here, and the animator compares
      // reelIconController with the cell named in an event to see whether it is meant.
      cell->reelAnimator = reelAnimator;
    }
  }
}

// A tier of the meter: its plate with the wild count and the jackpot, and its glow.
SceneObject* BuildTier(SceneObject* parent, int i, Vec2 at) {
  SceneObject* plate =
      engine::RectTransform::CreateObject("Tier" + std::to_string(i), parent, at, {236, 88});
  engine::Image* glow = SceneKit::MakeImage(plate, "Glow", {0, 0}, {290, 130}, "bh/tier_glow");
  glow->Owner()->SetActive(false);
  SceneKit::MakeImage(plate, "Plate", {0, 0}, {236, 88}, "bh/tier_plate");
  // BuildMeter finds this object by its name and puts it in the tube's wildCountParents, so the
  // name must stay the same in both places.
  SceneObject* wild = engine::RectTransform::CreateObject("Wilds", plate, {-78, 0}, {70, 70});
  // At 0.35 alpha the icon is only a backdrop for the count drawn over it.
  SceneKit::MakeImage(wild, "Icon", {0, 0}, {64, 64}, "bh/wild")->SetAlpha(0.35f);
  engine::Text* count = SceneKit::MakeText(wild, "Count", {0, 0}, {70, 56}, "", 40);
  count->SetBold(true);
  count->SetShadow(Color{0, 0, 0, 0.95f}, {0, 3});
  SceneKit::MakeText(plate, "Amount", {34, 0}, {150, 60}, "", 28, kGold)->SetBold(true);
  return plate;
}

JackpotTubeController* BuildMeter(SceneObject* layout, SceneObject* root,
                                  const BHScriptable& data) {
  SceneObject* meter =
      engine::RectTransform::CreateObject("JackpotTube", layout, {-742, -70}, {420, 740});
  // Switched off before the tube component is added, so that its hooks wait until the fields, the
  // tiers included, have been filled in below.
  meter->SetActive(false);
  engine::Image* overlay =
      SceneKit::MakeImage(layout, "Overlay", {0, 0}, {1920, 1080}, "bh/overlay", Color{0, 0, 0, 1});
  overlay->SetAlpha(0);
  // The overlay was added after the meter and would cover it. Moving the meter to the end puts it
  // in front again, so the darkening falls on what lies behind the meter.
  meter->SetAsLastSibling();
  auto* tube = meter->AddComponent<JackpotTubeController>();
  tube->_bhFreeSpinVsJackpotScriptable = data.freeSpinVsJackpotData;
  tube->overLay = overlay;
  tube->particleParent = root;
  // The tube with its beer.
  SceneObject* glass = engine::RectTransform::CreateObject("Tube", meter, {-120, 40}, {140, 560});
  // The glass behind, the beer over it, rising from the bottom.
  SceneKit::MakeImage(glass, "Glass", {0, 0}, {140, 560}, "bh/meter_tube");
  engine::Image* fill = SceneKit::MakeImage(glass, "Fill", {0, 0}, {90, 476}, "bh/meter_fill");
  fill->SetType(engine::ImageType::Filled);
  fill->SetFillMethod(engine::FillMethod::Vertical);
  fill->SetFillOrigin(0);
  fill->SetFillAmount(0);
  tube->tubeFillTransform = fill;
  // Wilds collected, on the foam.
  SceneObject* wilds =
      engine::RectTransform::CreateObject("WildCounter", meter, {-120, -290}, {120, 120});
  SceneKit::MakeImage(wilds, "Plate", {0, 0}, {120, 120}, "bh/counter_ring");
  engine::Image* ring = SceneKit::MakeImage(wilds, "Ring", {0, 0}, {150, 150}, "bh/counter_ring");
  // Hidden from the start, like the level's glow and the ring of the free-spin counter further
  // down.
  ring->Owner()->SetActive(false);
  tube->wildCountText = SceneKit::MakeText(wilds, "Count", {0, 2}, {110, 70}, "0", 48);
  tube->wildCountText->SetBold(true);
  tube->wildCounter = wilds;
  // Level and free spins.
  SceneObject* level = engine::RectTransform::CreateObject("Level", meter, {80, -300}, {236, 80});
  SceneKit::MakeImage(level, "Plate", {0, 0}, {236, 80}, "bh/counter_plate");
  engine::Image* levelGlow = SceneKit::MakeImage(level, "Glow", {0, 0}, {300, 120}, "bh/tier_glow");
  levelGlow->Owner()->SetActive(false);
  SceneKit::MakeText(level, "Caption", {-40, 0}, {120, 50}, "LEVEL", 28, kCream)->SetBold(true);
  tube->levelText = SceneKit::MakeText(level, "Value", {60, 0}, {80, 60}, "1", 44, kGold);
  tube->levelText->SetBold(true);
  tube->levelDisplay = level;
  tube->levelGlow = levelGlow->Owner();
  SceneObject* spins =
      engine::RectTransform::CreateObject("FreeSpins", meter, {80, 330}, {236, 80});
  SceneKit::MakeImage(spins, "Plate", {0, 0}, {236, 80}, "bh/counter_plate");
  engine::Image* spinRing =
      SceneKit::MakeImage(spins, "Ring", {0, 0}, {200, 120}, "bh/counter_ring");
  spinRing->Owner()->SetActive(false);
  SceneKit::MakeText(spins, "Caption", {-40, 0}, {130, 50}, "SPINS", 28, kCream)->SetBold(true);
  tube->freeSpinCountText = SceneKit::MakeText(spins, "Value", {62, 0}, {80, 60}, "10", 44, kGold);
  tube->freeSpinCountText->SetBold(true);
  tube->freeSpinCounter = spins;
  // The tiers, the highest on top.
  const auto& tiers = data.freeSpinVsJackpotData.FreeSpinVsJackpotData;
  const int n = static_cast<int>(tiers.size());
  for (int i = 0; i < n; ++i) {
    // y grows downwards, so tier 0 is the lowest at 228 and the last one the highest at 228 - 440
    // = -212. Five tiers would stand at 228, 118, 8, -102 and -212. A single tier has no gaps to
    // divide by and stays at 228.
    const float y = 228 - (n > 1 ? 440.0f * i / (n - 1) : 0);
    SceneObject* tier = BuildTier(meter, i, {80, y});
    // Both lists are filled in the order of the data, so one index means the same tier in each of
    // them.
    tube->wildCountParents.push_back(tier->Find("Wilds"));
    tube->multiplierParents.push_back(tier);
  }
  tube->worldCentre = {960, 470};
  // Activated once so the meter finds its tier parts; hidden until a run shows it.
  meter->SetActive(true);
  meter->SetActive(false);
  return tube;
}

// A skeleton animation of our own that pops its object in: "Panel Reveal" for the content,
// "Button" for the button.
engine::SkeletonAnimation* PopIn(SceneObject* o, const char* name, float delay) {
  auto* skeleton = o->AddComponent<engine::SkeletonAnimation>();
  auto clip = std::make_shared<AnimationClip>(name, 0.5f + delay);
  // With a delay of 0.3 the object stays at a fifth of its size for 0.3 s and reaches full size
  // 0.5 s later, so the clip lasts 0.8 s. With a delay of 0 the first two keys fall together and
  // it grows at once. Nothing is played here; the popup gets the returned animation.
  clip->AddTrack("", AnimProperty::Scale,
                 {{0, 0.2f}, {delay, 0.2f, Ease::OutBack}, {delay + 0.5f, 1}});
  skeleton->AddAnimation(clip);
  return skeleton;
}

void BuildPopups(SceneObject* root) {
  SceneObject* layer = Layer(root, "Popups", 600);
  SceneObject* host = SceneObject::Create("BHPopupHandler", layer);
  auto* handler = host->AddComponent<BHPopupHandler>();

  // Start of the run.
  SceneObject* fs =
      engine::RectTransform::CreateObject("FreeSpinPopup", layer, {0, 0}, {1920, 1080});
  // The dim covers the whole screen and takes the presses itself, so they do not reach the reels
  // and the panel behind the popup. The other popup and the tutorial use the same means.
  SceneKit::MakeImage(fs, "Dim", {0, 0}, {1920, 1080}, "bh/overlay", Color{0, 0, 0, 0.7f})
      ->SetRaycastTarget(true);
  engine::Image* panel =
      SceneKit::MakeImage(fs, "Panel", {0, -40}, {1000, 640}, "bh/popup_freespin");
  SceneKit::MakeText(panel->Owner(), "Body", {0, 220}, {840, 60}, "YOU WON 10 FREE SPINS", 46,
                     kGold)
      ->SetBold(true);
  // A child of the popup and not of the panel, so the panel's pop-in does not scale it. The button
  // has its own, which starts 0.3 s later.
  engine::Button* start =
      SceneKit::MakeButton(fs, "StartButton", {0, 300}, {420, 114}, "bh/button_start");
  // Hidden before the component goes on, so its enable hook does not run until the popup is shown,
  // when the fields below are set.
  fs->SetActive(false);
  auto* freeSpin = fs->AddComponent<BHFreeSpinPopup>();
  freeSpin->startButton = start;
  freeSpin->topContentSkeletonAnimation = PopIn(panel->Owner(), "Panel Reveal", 0);
  freeSpin->buttonSkeletonAnimation = PopIn(start->Owner(), "Button", 0.3f);

  // End of the run.
  SceneObject* cg =
      engine::RectTransform::CreateObject("CongratulationPopup", layer, {0, 0}, {1920, 1080});
  // One group over the dim, the glow, the panel and the button, so the popup can fade as a whole.
  auto* group = cg->AddComponent<engine::CanvasGroup>();
  SceneKit::MakeImage(cg, "Dim", {0, 0}, {1920, 1080}, "bh/overlay", Color{0, 0, 0, 0.75f})
      ->SetRaycastTarget(true);
  // Made before the panel and therefore behind it. At 900 high against the panel's 640, it shows
  // above and below the panel.
  engine::Image* glow = SceneKit::MakeImage(cg, "Glow", {0, -60}, {900, 900}, "bh/glow");
  engine::Image* box = SceneKit::MakeImage(cg, "Panel", {0, -40}, {1000, 640}, "bh/popup_congrats");
  // The amount sits on the panel's counter plate.
  engine::Text* amount =
      SceneKit::MakeText(box->Owner(), "Amount", {0, 55}, {640, 110}, "0", 84, kGold);
  amount->SetBold(true);
  SceneKit::MakeText(box->Owner(), "Caption", {0, 175}, {760, 60}, "FREE SPINS AND BEER METER", 34,
                     kCream);
  engine::Button* back =
      SceneKit::MakeButton(cg, "BackButton", {0, 300}, {420, 114}, "bh/button_back");
  cg->SetActive(false);
  auto* congrats = cg->AddComponent<BHCongratulationPopup>();
  congrats->gcCountText = amount;
  congrats->backToGameButton = back;
  congrats->glowTransform = glow->Owner();
  congrats->_canvasGroup = group;

  // The handler finds a popup by its type, so a new popup needs a value in BHPopupType and an
  // entry here.
  handler->bHPopupDatas = {{BHPopupType::FreeSpin, freeSpin},
                           {BHPopupType::Congratulation, congrats}};
}

void BuildIntro(SceneObject* root) {
  using UI::SlotIntro::BrewHaul::BHIntroView;
  SceneObject* intro = Layer(root, "Intro", 800);
  intro->SetActive(false);
  // This group fades the whole intro at once. The title and the info page each have a group of
  // their own as well, so one can fade while the other stays.
  auto* all = intro->AddComponent<engine::CanvasGroup>();
  SceneObject* first = engine::RectTransform::CreateObject("Initial", intro, {0, 0}, {1920, 1080});
  auto* firstGroup = first->AddComponent<engine::CanvasGroup>();
  SceneKit::MakeImage(first, "Background", {0, 0}, {1920, 1080}, "bh/intro_bg");
  // The picture symbols parade under the title.
  engine::Image* parade = SceneKit::MakeImage(first, "Parade", {0, 300}, {190, 190}, "bh/girl");
  parade->SetPreserveAspect(true);
  SceneObject* info = engine::RectTransform::CreateObject("SlotInfo", intro, {0, 0}, {1920, 1080});
  auto* infoGroup = info->AddComponent<engine::CanvasGroup>();
  // The title screen's scenery without its big logo, which would show through the page as it fades.
  SceneKit::MakeImage(info, "Background", {0, 0}, {1920, 1080}, "bh/info_bg");
  engine::Image* page = SceneKit::MakeImage(info, "Page", {0, -30}, {1500, 840}, "bh/info_page");
  SceneKit::MakeImage(page->Owner(), "Logo", {0, -260}, {640, 171}, "bh/logo")
      ->SetPreserveAspect(true);
  SceneKit::MakeText(page->Owner(), "Body", {0, -40}, {1300, 380},
                     "3 or more scatters anywhere start 10 free spins.\n"
                     "Every wild in free spins fills the beer meter.\n"
                     "LEVEL UP raises every jackpot, +1 SPIN adds a free spin.\n"
                     "The tier reached pays its jackpot when the run ends.",
                     40, kCream);
  const char* icons[] = {"bh/scat", "bh/wild", "bh/level_up", "bh/one_spin"};
  for (int k = 0; k < 4; ++k) {
    // The four icons stand at -330, -110, 110 and 330, centred on the page. Another number of
    // icons needs another starting point.
    SceneKit::MakeImage(page->Owner(), "Icon" + std::to_string(k), {-330.0f + 220.0f * k, 220},
                        {190, 190}, icons[k])
        ->SetPreserveAspect(true);
  }
  engine::Button* tap = SceneKit::MakeButton(intro, "TapToContinue", {0, 0}, {1920, 1080}, "");
  // The button fills the screen but is fully clear, so a tap anywhere counts while the pages stay
  // visible beneath it.
  tap->Owner()->GetComponent<engine::Image>()->SetColor(Color{0, 0, 0, 0});
  engine::Text* label =
      SceneKit::MakeText(intro, "TapLabel", {0, 440}, {900, 80}, "TAP TO CONTINUE", 52, kGold);
  label->SetBold(true);
  auto* sprites = parade->Owner()->AddComponent<SlotEngine::CustomImageSpriteAnimator>();
  for (const char* name :
       {"bh/girl", "bh/barrel", "bh/accordion", "bh/tuba", "bh/sausage", "bh/wild"}) {
    // A picture that is missing is left out, which makes the parade shorter but does not stop the
    // intro.
    if (engine::Assets::HasSprite(name))
      sprites->animationSprites.push_back(engine::Assets::LoadSprite(name));
  }
  sprites->frameRate = 0.45f;
  sprites->playOnStart = false;
  auto* view = intro->AddComponent<BHIntroView>();
  view->_parentCanvasGroup = all;
  view->initialViewCanvasGroup = firstGroup;
  view->slotInfoCanvasGroup = infoGroup;
  view->tapToContinueText = label;
  view->tapToContinueButton = tap;
  view->initialSpriteAnimator = sprites;
  // Switched on only now that the view has its groups, label, button and parade, since its enable
  // hook runs here.
  intro->SetActive(true);
}

void BuildTutorial(SceneObject* root, const std::vector<Themes::PayTableView::Entry>& pays) {
  using Slots::BrewHaul::Scripts::UI::BrewHaulStaticTutorial;
  SceneObject* view = Layer(root, "Tutorial", 700);
  view->SetActive(false);
  SceneKit::MakeImage(view, "Dim", {0, 0}, {1920, 1080}, "bh/overlay", Color{0, 0, 0, 0.8f})
      ->SetRaycastTarget(true);
  struct Page {
    const char* title;
    const char* body;
    std::vector<const char*> icons;
  };
  const Page pages[] = {
      {"PAYLINES",
       "Wins pay left to right on the lines.\nThe scatter pays anywhere.",
       {"bh/girl", "bh/barrel", "bh/accordion", "bh/tuba", "bh/sausage"}},
      {"FREE SPINS",
       "3 or more scatters start 10 free spins.\nThe meter keeps the bet of the start.",
       {"bh/scat", "bh/scat", "bh/scat"}},
      {"BEER METER",
       "Each wild fills the meter. A tier reached\npays its jackpot x the total bet.",
       {"bh/wild", "bh/meter_tube"}},
      {"SPECIAL SYMBOLS",
       "LEVEL UP raises every tier's jackpot.\n+1 SPIN gives one more free spin.",
       {"bh/level_up", "bh/one_spin"}},
  };
  std::vector<SceneObject*> slides;
  int i = 0;
  for (const Page& p : pages) {
    // i is raised while the name is made, so from here on it is one more than the slide's index.
    // The first page becomes Slide0 and then sees i == 1, which the test below relies on.
    engine::Image* slide = SceneKit::MakeImage(view, "Slide" + std::to_string(i++), {0, -20},
                                               {1400, 800}, "bh/tutorial_slide");
    SceneKit::MakeText(slide->Owner(), "Title", {0, -280}, {1200, 100}, p.title, 72, kGold)
        ->SetBold(true);
    if (i == 1 && !pays.empty()) {
      // The paylines page: what every symbol pays at the stake played, under a shorter text.
      SceneKit::MakeText(slide->Owner(), "Body", {0, -190}, {1200, 90}, p.body, 32, kCream);
      Themes::PayTableView::Build(slide->Owner(), pays, {0, 95}, 6);
      slides.push_back(slide->Owner());
      // The pay table takes the place of the icons, so the rest of the loop is skipped. Without
      // pays, the first page is laid out like the others, with its symbols in a row.
      continue;
    }
    SceneKit::MakeText(slide->Owner(), "Body", {0, -120}, {1200, 160}, p.body, 44, kCream);
    const float step = 190;
    // Centres the row around 0. Five icons start at -190 * 4 / 2 = -380 and end at 380; two stand
    // at -95 and 95.
    const float first = -step * (static_cast<float>(p.icons.size()) - 1) / 2;
    for (size_t k = 0; k < p.icons.size(); ++k) {
      // The meter is a tall glass: its own proportions, not a square's.
      const bool tall = std::string(p.icons[k]) == "bh/meter_tube";
      engine::Image* icon = SceneKit::MakeImage(slide->Owner(), "Icon" + std::to_string(k),
                                                {first + step * static_cast<float>(k), 150},
                                                tall ? Vec2{64, 256} : Vec2{170, 170}, p.icons[k]);
      icon->SetPreserveAspect(true);
    }
    slides.push_back(slide->Owner());
  }
  engine::Button* left =
      SceneKit::MakeButton(view, "Left", {-780, 0}, {120, 120}, "ui/button_blue", "<", 60);
  engine::Button* right =
      SceneKit::MakeButton(view, "Right", {780, 0}, {120, 120}, "ui/button_blue", ">", 60);
  engine::Button* close =
      SceneKit::MakeButton(view, "Close", {680, -390}, {100, 100}, "ui/round_close");
  auto* tutorial = view->AddComponent<BrewHaulStaticTutorial>();
  // The slides all lie on the same spot, in page order. Left and right step through this list.
  tutorial->slides = slides;
  tutorial->leftButton = left;
  tutorial->rightButton = right;
  tutorial->closeButton = close;
  // Hidden through its canvas and not by switching the object off: the view can then be active,
  // with its component running, while nothing is drawn.
  view->GetComponent<engine::Canvas>()->SetEnabled(false);
  view->SetActive(true);
}

// The cheat grid from the command line; a bad one is reported and leaves cheat mode off.
void ApplyCheats(BHSlotGame* game) {
  if (SlotEngine::SlotCheats::grid.empty()) return;
  try {
    // 3 rows of 5 reels, the shape of BrewHaul's grid. Without rows the game is left as it was.
    const auto rows = SlotEngine::SlotCheats::GridRows(3, 5);
    if (!rows) return;
    std::vector<std::string> names;
    // The names of the enum's members, which CodeOf takes along with each token to find its code.
    for (const auto& m : SlotEngine::EnumTraits<BHSymbolCode>::kMembers) names.emplace_back(m.name);
    std::vector<std::vector<BHSymbolCode>> grid;
    for (const auto& row : *rows) {
      std::vector<BHSymbolCode> codes;
      for (const auto& token : row) {
        const auto code =
            SlotEngine::EnumFromValue<BHSymbolCode>(SlotEngine::SlotCheats::CodeOf(token, names));
        // A code has to be in the enum and also in the loaded data. A symbol the data does not
        // name is refused even if the enum has it.
        if (!code || !game->bhScriptableMainData.codeVsNameData.Contains(*code)) {
          throw std::invalid_argument("unknown symbol " + token);
        }
        codes.push_back(*code);
      }
      grid.push_back(std::move(codes));
    }
    // Set only after every token has been read. A bad one throws before this point, so the game
    // never gets half a grid or cheat mode without a grid.
    game->stopPaylineAt = std::move(grid);
    game->baseSlotcheatMode = true;
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("BrewHaul cheat grid: ") + e.what());
  }
}

}  // namespace

BHSlotGame* BHScene::Game() {
  return lastGame.Get();
}

void BHScene::Build() {
  lastGame = nullptr;
  BHScriptable data;
  try {
    // Comes before anything is created, since the reel layout, the meter's tiers and the pay table
    // are all built from this data.
    data = BHScriptable::Load(BHScriptable::DefaultRoot());
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("BrewHaul: ") + e.what());
    // The error scene also needs a root object named "Canvas": BuildSlot looks for it by that name
    // once this returns, to add the menu and share views.
    SceneObject* canvas = SceneKit::MakeCanvas("Canvas");
    SceneKit::MakeText(canvas, "Error", {960, 540}, {1600, 200},
                       "BrewHaul could not load its data.", 56);
    return;
  }
  SceneObject* host = SceneObject::Create("SlotGame");
  // Keeps the game asleep while the scene is put together. Its meter, layout and display are only
  // assigned near the end of this method.
  host->SetActive(false);
  auto* game = host->AddComponent<BHSlotGame>();
  game->baseSlotcheatMode = false;
  // The data is moved into the game, so from here on it is read through bhScriptableMainData and
  // no longer through the local. ApplyCheats needs it there to check its symbols.
  game->SetData(std::move(data));
  ApplyCheats(game);

  SlotEngine::SlotSceneLayout layout;
  layout.theme = "bh";
  layout.config = game->bhScriptableMainData.slotConfig;
  const SlotEngine::SlotScene slot = SlotEngine::SlotSceneBuilder::Build(layout, game);
  SceneObject* root = slot.root;
  slot.panel->_gameType = GlobalConstants::SlotType::BrewHaul;
  BuildVillage(root);
  BuildCellAnimators(slot.controller);

  // The heads-up display: the logo in the base game, the free-spin banner in free spins.
  SceneObject* hud = engine::RectTransform::CreateObject("Hud", root, {960, 540}, {1920, 1080});
  engine::Image* logo = SceneKit::MakeImage(hud, "Logo", {-742, -180}, {380, 190}, "bh/logo");
  engine::Text* banner =
      SceneKit::MakeText(hud, "FreeSpinBanner", {790, -300}, {300, 160}, "FREE\nSPINS", 64, kGold);
  banner->SetBold(true);
  // The base game comes first, so only the logo shows. BHHudAnimator gets both objects and swaps
  // them.
  banner->Owner()->SetActive(false);
  auto* hudAnimator = hud->AddComponent<BHHudAnimator>();
  hudAnimator->baseHud = logo->Owner();
  hudAnimator->freeSpinHud = banner->Owner();

  // The free-spin layout holds the beer meter.
  SceneObject* layout2 =
      engine::RectTransform::CreateObject("FreeSpinLayout", root, {960, 540}, {1920, 1080});
  JackpotTubeController* tube = BuildMeter(layout2, root, game->bhScriptableMainData);
  // Switched off only after BuildMeter, which turns the meter on for a moment so that it finds its
  // tier parts. Under an inactive parent the meter would not wake up.
  layout2->SetActive(false);

  // The win box lights while the meter pays.
  SceneObject* panel = slot.panel->Owner();
  SceneObject* box = panel->Find("WinBox");
  // Without a win box the light goes on the panel itself.
  engine::Image* light = SceneKit::MakeImage(box ? box : panel, "Highlighter", {0, 0}, {330, 130},
                                             "bh/win_highlighter");
  light->Owner()->SetActive(false);
  // The highlighter gets a host of its own because the light starts switched off, and a component
  // on an inactive object would not be enabled to listen.
  SceneObject* lightHost = SceneObject::Create("WinAmountHighlighter", root);
  lightHost->SetActive(false);
  lightHost->AddComponent<WinAmountHighlighter>()->highlighterObj = light->Owner();
  lightHost->SetActive(true);

  // Called once the village, the display and the meter are on the root, because these were added
  // after the overlays and could cover them.
  SlotEngine::SlotSceneBuilder::RaiseOverlays(slot);
  BuildPopups(root);
  BuildTutorial(root, Themes::PayTableView::EntriesOf(game->bhScriptableMainData.payTableData,
                                                      game->bhScriptableMainData.codeVsNameData));
  // The slot's message box (not enough coins).
  Game::UI::CommonPopup::Build(root);
  // A run left in play goes on at once: its player came back for it, not for the title.
  if (showIntro && !game->HasRunToResume()) BuildIntro(root);
  // The back key's quit question (and the leave question of a free-spin run).
  ::Game::UI::Alert::Build(root);

  // These three have to be set before the host is switched on. That enables the game, and a run
  // left in play may need the meter and the free-spin layout straight away.
  game->jackpotTubeController = tube;
  game->freeSpinLayout = layout2;
  game->bHHudAnimator = hudAnimator;
  host->SetActive(true);
  lastGame = game;
}

void BHScene::BuildLoadingView(SceneObject* lobbyCanvas) {
  using UI::SlotIntro::BrewHaul::BHLoadingView;
  SceneObject* view = Layer(lobbyCanvas, "BHLoadingView", 900);
  view->SetActive(false);
  SceneKit::MakeImage(view, "Background", {0, 0}, {1920, 1080}, "bh/loading_bg");
  SceneObject* bar = engine::RectTransform::CreateObject("Bar", view, {0, 300}, {1000, 56});
  SceneKit::MakeImage(bar, "Back", {0, 0}, {1012, 68}, "ui/value_box", Color{0, 0, 0, 0.55f});
  engine::Image* fill = SceneKit::MakeImage(bar, "Fill", {0, 0}, {1000, 56}, "bh/meter_fill");
  fill->SetType(engine::ImageType::Filled);
  fill->SetFillMethod(engine::FillMethod::Horizontal);
  // The bar starts empty. The view gets this image as loaderFillImage, with the label for the
  // percentage.
  fill->SetFillAmount(0);
  // -500 is the left end of the 1000 wide bar, where an empty fill has its edge.
  engine::Image* glow =
      SceneKit::MakeImage(fill->Owner(), "Glow", {-500, 0}, {90, 90}, "bh/meter_foam");
  engine::Text* label = SceneKit::MakeText(view, "Progress", {0, 380}, {400, 70}, "0%", 48, kGold);
  label->SetBold(true);
  auto* loading = view->AddComponent<BHLoadingView>();
  loading->loaderFillImage = fill;
  loading->progress = label;
  loading->glowTransform = glow->Owner();
  // Hidden like the tutorial: the object becomes active, but its canvas stays off, so nothing
  // covers the lobby until loading starts.
  view->GetComponent<engine::Canvas>()->SetEnabled(false);
  view->SetActive(true);
}

}  // namespace Game::BH
