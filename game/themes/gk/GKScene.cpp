/*
 * Builds the slot's scene in code: the game component first, then its data, then the shared slot
 * scene, which later steps dress with griddle cells, the free-spin area, banners, popups and
 * information views. The helpers hand the objects they make to the components that will drive
 * them, above all GKSlotsGame, its freeSpinData and FreeSpinHandler, which share the burger's slot
 * images. Order matters: cells can be dressed only once the shared builder has made them, and a
 * failed load leaves just an error text. Forced outcomes from the command line are applied last.
 */
#include "game/themes/gk/GKScene.h"

#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/math/SlotRules.h"
#include "game/scenes/SceneKit.h"
#include "game/slot_engine/ControlPanelView.h"
#include "game/slot_engine/ReelIconController.h"
#include "game/slot_engine/ReelIconView.h"
#include "game/slot_engine/SlotCheats.h"
#include "game/slot_engine/SlotGameController.h"
#include "game/slot_engine/SlotReelController.h"
#include "game/slot_engine/SlotSceneBuilder.h"
#include "game/themes/common/ThemeWinPresentation.h"
#include "game/themes/gk/FreeSpinHandler.h"
#include "game/themes/gk/GKBackground.h"
#include "game/themes/gk/GKFreeSpin1Increament.h"
#include "game/themes/gk/GKFreeSpin2Increament.h"
#include "game/themes/gk/GKFreeSpinBurgerLable.h"
#include "game/themes/gk/GKFreeSpinPopUP.h"
#include "game/themes/gk/GKJackpotPopup.h"
#include "game/themes/gk/GKReelAnimator.h"
#include "game/themes/gk/GKSlotFeatureAnimator.h"
#include "game/themes/gk/GKSlotsGame.h"
#include "game/themes/gk/GrillKingPopUpHandler.h"
#include "game/themes/gk/ui/GKViews.h"
#include "game/ui/Alert.h"
#include "game/ui/CommonPopup.h"

namespace Game::GK {

using engine::Color;
using engine::Image;
using engine::RectTransform;
using engine::SceneObject;
using engine::Text;
using engine::Vec2;
using Scenes::SceneKit;
using Code = KingGrillSymbolCode;

namespace {

// Sizes are in units of the 1920x1080 layout, with y growing downwards. A stride of 196 with cells
// of 180 leaves a gap of 16 between neighbours.
constexpr float kCellSize = 180;
constexpr float kCellStride = 196;
constexpr Vec2 kExtraReelAt{1690, 470};
constexpr Vec2 kBurgerAt{222, 700};  // the bottom bun's place: the plate inside the screen
constexpr float kStackStep = 48;
constexpr Color kGold{1.0f, 0.84f, 0.29f, 1};

Image* Picture(SceneObject* parent, const std::string& name, Vec2 at, Vec2 size,
               const std::string& sprite, Color color = Color::White()) {
  Image* image = SceneKit::MakeImage(parent, name, at, size, sprite, color);
  // These pictures are decoration; as raycast targets they could take taps meant for what lies
  // behind them. A picture that should block taps switches this on again, as the popup overlay
  // does.
  image->SetRaycastTarget(false);
  return image;
}

// The main grid's cells: the cell's own image becomes the griddle, the symbol moves to a child,
// with the wild look, the collect glow and the win highlight above it.
void DressCells(SlotEngine::SlotGameController* grid) {
  for (SlotEngine::SlotReelController* reel : grid->reels) {
    for (SlotEngine::ReelIconController* cell : reel->reelIcons) {
      SceneObject* o = cell->Owner();
      // Relies on the cell already having an Image of its own, which is reused here as the
      // griddle. Without preserved aspect it fills the whole cell.
      auto* griddle = o->GetComponent<Image>();
      griddle->SetSprite("gk/cell_base");
      griddle->SetPreserveAspect(false);
      Image* icon = Picture(o, "Icon", {0, 0}, {kCellSize - 14, kCellSize - 14}, "");
      icon->SetPreserveAspect(true);
      // From here on the view's icon is the child, so a symbol drawn through it leaves the griddle
      // picture alone.
      cell->view->icon = icon;
      Image* wild = Picture(o, "Wild", {0, 0}, {kCellSize - 10, kCellSize - 10}, "gk/wild");
      wild->Owner()->SetActive(false);
      // The glow is 180 + 16 = 196 wide, exactly one stride, so the glows of neighbouring cells
      // meet without overlapping. It waits at alpha 0, while the wild look and the highlight wait
      // as inactive objects.
      Image* glow = Picture(o, "Glow", {0, 0}, {kCellSize + 16, kCellSize + 16}, "gk/cell_glow");
      glow->SetAlpha(0);
      Image* highlight =
          Picture(o, "Highlight", {0, 0}, {kCellSize + 12, kCellSize + 12}, "gk/cell_glow", kGold);
      highlight->Owner()->SetActive(false);
      cell->Highlighter = highlight->Owner();
      auto* animator = o->AddComponent<GKReelAnimator>();
      animator->reelIconController = cell;
      animator->background = griddle;
      animator->icon = icon;
      animator->wildOverlay = wild;
      animator->glowImage = glow;
      cell->reelAnimator = animator;
    }
  }
}

// The extra reel: one reel of three cells behind a one-cell window; the top cell is the outcome.
void BuildExtraReel(SceneObject* parent, GKSlotsGame* game, FreeSpinHandler* handler) {
  Picture(parent, "ExtraReelFrame", kExtraReelAt, {250, 640}, "gk/extra_reel_frame");
  Picture(parent, "ExtraReelBack", kExtraReelAt, {200, 200}, "gk/cell_base");
  SceneObject* window = RectTransform::CreateObject("ExtraWindow", parent, kExtraReelAt,
                                                    {kCellSize + 10, kCellSize + 10});
  // The mask cuts the reel to a window of 190. A neighbouring cell begins 196 - 90 = 106 from the
  // centre and the window ends at 95, so at rest a single cell shows.
  window->AddComponent<engine::Mask>();
  auto* grid = window->AddComponent<SlotEngine::SlotGameController>();
  // A copy, so the longer spin time applies to the extra grid alone and the main grid's config
  // keeps its own.
  SlotEngine::SlotConfigSO config = game->grillKingGameData.slotConfig;
  // The extra grid stops after the main grid has stopped and reported.
  config.SPIN_TIME += 4 * config.TIME_BW_REELS + 0.6f;
  grid->slotConfig = config;
  grid->iconCount = 3;
  SceneObject* reelObject = RectTransform::CreateObject("ExtraReel", window, {0, kCellStride},
                                                        {kCellStride, 3 * kCellStride});
  auto* reel = reelObject->AddComponent<SlotEngine::SlotReelController>();
  reel->isExtraReel = true;
  reel->reelIconCount = 2;
  // Cells are listed from the bottom up, at y 196, 0, -196 and -392 within the reel. The reel
  // itself sits at 196, so in the window they lie at 392, 196, 0 and -196: cell 2 fills the window
  // and cell 3 waits above it.
  for (int k = 0; k < 4; ++k) {
    SceneObject* cellObject =
        RectTransform::CreateObject("Cell" + std::to_string(k), reelObject,
                                    {0, (1.0f - k) * kCellStride}, {kCellSize, kCellSize});
    auto* image = cellObject->AddComponent<Image>();
    image->SetRaycastTarget(false);
    image->SetPreserveAspect(true);
    auto* view = cellObject->AddComponent<SlotEngine::ReelIconView>();
    view->icon = image;
    auto* cell = cellObject->AddComponent<SlotEngine::ReelIconController>();
    cell->view = view;
    reel->reelIcons.push_back(cell);
  }
  grid->reels.push_back(reel);
  // Hangs on the parent and not on the window, whose mask would cut its 230 units down to 190.
  Image* glow = Picture(parent, "ExtraGlow", kExtraReelAt, {230, 230}, "gk/cell_glow");
  glow->SetAlpha(0);
  handler->extraReelGlow = glow;
  game->freeSpinController = grid;
  game->extraReelController = reel;
}

// The burger stack on the left: plate, buns, one slot per ingredient, highlights, the size labels
// and the fries.
void BuildBurger(SceneObject* area, GKSlotsGame* game, FreeSpinHandler* handler) {
  FreeSpinData& data = game->freeSpinData;
  // The base starts at y 1300, below the 1080 high screen, and rises to burgerBaseDesirePos at
  // 700. Whatever hangs on it (plate, stack, markers) travels along.
  SceneObject* base =
      RectTransform::CreateObject("BurgerBase", area, {kBurgerAt.x, 1300}, {460, 900});
  handler->burgerBase = base;
  handler->burgerBaseDesirePos = kBurgerAt;
  handler->glow = Picture(base, "Glow", {0, -170}, {520, 520}, "gk/burger_glow");
  handler->glow->SetAlpha(0);
  handler->plate = Picture(base, "Plate", {0, 30}, {390, 103}, "gk/plate");
  SceneObject* stack = RectTransform::CreateObject("Stack", base, {0, 0}, {340, 600});
  handler->stackParent = stack;
  handler->burgerStackPopUpPos = {0, -10};
  handler->ingredientInitPos = {0, -640};
  // One slot per ingredient plus the two buns. With 8 ingredients that makes 10 slots: 0 is the
  // bottom bun, 1 to 8 the ingredients, 9 the top bun.
  const int slots = data.totalItemCount() + 2;
  for (int k = 0; k < slots; ++k) {
    const bool bottom = k == 0;
    const bool top = k == slots - 1;
    // Negative y goes up. Slot 1 sits at -20 - 48 = -68, slot 2 at -116, slot 9 at -452; the extra
    // 20 lifts the first ingredient clear of the bottom bun. Ingredient boxes are 66 high, so at
    // steps of 48 they overlap by 18.
    const Vec2 at{0, bottom ? 0.0f : -20 - kStackStep * static_cast<float>(k)};
    // Positions, slot images and highlights each get one push per pass, so an index means the same
    // layer in all three lists. Skipping a push for some slot would shift every later layer.
    handler->stackPositions.push_back(at);
    const std::string sprite = bottom ? "gk/stack_bun_bottom" : top ? "gk/stack_bun_top" : "";
    const Vec2 size = bottom ? Vec2{227, 60} : top ? Vec2{300, 132} : Vec2{300, 66};
    Image* slot = Picture(stack, "Slot" + std::to_string(k), at, size, sprite);
    slot->SetPreserveAspect(true);
    if (!bottom) slot->Owner()->SetActive(false);
    data.ingrediants.push_back(slot);
    Image* highlight = Picture(stack, "Highlight" + std::to_string(k), at,
                               {size.x + 30, size.y + 26}, "gk/stack_highlight");
    highlight->Owner()->SetActive(false);
    data.ingredientHighlightSpriteRenderers.push_back(highlight);
  }
  // Taken after the loop, when the list is complete. It is a copy of the vector: both lists point
  // to the same images, but a slot added to one later would not appear in the other.
  handler->stackSlots = data.ingrediants;
  handler->bunBase = data.ingrediants[0]->Owner();
  // The bottom bun is the one slot left active above, so scale 0 is what keeps it out of sight
  // until the burger opens.
  handler->bunBase->SetScale(0.0f);
  for (const auto& i : game->grillKingGameData.ingridiantsData.ingridiants) {
    data.ingredientHighlightSprites.push_back({i.code, "gk/stack_highlight"});
  }
  data.topBunHighlightSprite = "gk/stack_highlight";
  data.bottomBunHighlightSprite = "gk/stack_highlight";
  // One marker per ingredient and one for the fries, in a column beside the stack.
  for (int k = 0; k <= data.totalItemCount(); ++k) {
    // The loop runs one past the ingredients. With 8 of them, markers 0 to 7 stand at y -64 down
    // to -344 in steps of 40, and marker 8, the gold one for the fries, at -384.
    const bool fries = k == data.totalItemCount();
    Image* on = Picture(base, "Marker" + std::to_string(k), {-196, -64.0f - 40 * k}, {34, 34},
                        "ui/sparkle", fries ? Color::FromHex(0xffd54a) : Color::White());
    on->Owner()->SetActive(false);
    handler->burgerStackHighlighterOnImages.push_back(on);
  }
  // The fries hang on the area and not on the burger base, so moving the base does not carry them.
  // At x -160 and 130 wide they end at -95, off the left edge; their goal works out as {372, 640}.
  SceneObject* fries = Picture(area, "Fries", {-160, 520}, {130, 130}, "gk/fries")->Owner();
  fries->SetActive(false);
  handler->fries = fries;
  handler->jackpotFriesDesirePos = {kBurgerAt.x + 150, kBurgerAt.y - 60};
  struct LableSpec {
    const char* name;
    const char* sprite;
    Vec2 at;
    GKFreeSpinBurgerLable** slot;
  };
  // Each row holds the address of one of the handler's label pointers, so the loop below can fill
  // the fields without naming them. A new size needs a field in the handler and a row here.
  const LableSpec lables[] = {
      {"ClassicLable", "gk/label_classic", {110, 150}, &handler->classicBurgerLable},
      {"SuperLable", "gk/label_super", {310, 150}, &handler->superBurgerLable},
      {"JumboLable", "gk/label_jumbo", {110, 205}, &handler->jumboBurgerLable},
      {"JackpotLable", "gk/label_jackpot", {310, 205}, &handler->jackpotBurgerLable},
  };
  for (const LableSpec& l : lables) {
    Image* image = Picture(area, l.name, l.at, {180, 50}, l.sprite);
    auto* lable = image->Owner()->AddComponent<GKFreeSpinBurgerLable>();
    lable->image = image;
    // This is the label component's own SetActive, which marks the size as not reached. The one on
    // its owner would hide the label altogether.
    lable->SetActive(false);
    *l.slot = lable;
  }
}

// The order inside is fixed: the panel must exist before `make` runs, since the callbacks look it
// up by the name "Panel"; `content` needs the popup that `make` returns; and the root is switched
// off at the end so that the popup starts hidden. The handler's list pairs the popup with its
// type, and BuildPopups adds one popup per type.
GKSpinPopUpBase* AddPopup(SceneObject* layer, GrillKingPopUpHandler* handler,
                          GrillKingPopUpType type, const std::string& name,
                          const std::string& sprite,
                          const std::function<GKSpinPopUpBase*(SceneObject*)>& make) {
  SceneObject* root = RectTransform::CreateObject(name, layer, {0, -20}, {1000, 700});
  Image* panel = Picture(root, "Panel", {0, 0}, {1000, 700}, sprite);
  panel->SetPreserveAspect(true);
  GKSpinPopUpBase* popup = make(root);
  popup->content = panel->Owner();
  root->SetActive(false);
  handler->gKPopUps.push_back({type, popup});
  return popup;
}

// Needs the popup's "Panel" child, so it can be called only once AddPopup has made it, as inside a
// `make` callback. The box is 30 higher than the font size, 76 for a size of 46.
Text* CoinText(SceneObject* popup, Vec2 at, float size) {
  Text* t = SceneKit::MakeText(popup->Find("Panel"), "Coins", at, {700, size + 30}, "", size,
                               Color::FromHex(0xffe08a));
  t->Owner()->SetActive(false);
  return t;
}

void BuildPopups(SceneObject* root) {
  SceneObject* layer = RectTransform::CreateObject("Popups", root, {960, 540}, {1920, 1080});
  auto* layerCanvas = layer->AddComponent<engine::Canvas>();
  // With a sorting order of its own the layer is placed by the number 40 and not by where it
  // stands among the root's children.
  layerCanvas->SetOverrideSorting(true);
  layerCanvas->SetSortingOrder(40);
  auto* handler = layer->AddComponent<GrillKingPopUpHandler>();
  // Made before the popups, so it comes first among the layer's children and dims the scene behind
  // them rather than the popups themselves.
  Image* overlay =
      Picture(layer, "Overlay", {0, 0}, {1920, 1080}, "ui/white", Color{0.05f, 0.01f, 0, 0.7f});
  overlay->SetRaycastTarget(true);  // nothing behind takes taps
  overlay->Owner()->SetActive(false);
  handler->overLay = overlay;

  AddPopup(layer, handler, GrillKingPopUpType::FreeSpinStart, "FreeSpinStartPopup",
           "gk/popup_freespin_start", [](SceneObject* o) -> GKSpinPopUpBase* {
             auto* p = o->AddComponent<GKFreeSpinPopUP>();
             SceneObject* panel = o->Find("Panel");
             p->startButton = SceneKit::MakeButton(panel, "StartButton", {0, 282}, {420, 114},
                                                   "gk/button_start");
             Text* won = SceneKit::MakeText(
                 panel, "SpinsWon", {0, 192}, {800, 52},
                 std::to_string(Game::Math::SlotRules::kFreeSpinsPerRun) + " FREE SPINS WON", 40,
                 Color::FromHex(0xfff3d0));
             won->SetBold(true);
             won->SetShadow(Color{0.3f, 0.05f, 0, 0.9f}, {0, 3});
             p->introData.items = {{"intro", 0.8f, false}};
             // The loop entry has no length of its own, because this popup waits for the start
             // button and not for a clock.
             p->loopMData.items = {{"loop", 0, true}};
             p->outroData.items = {{"outro", 0.4f, false}};
             return p;
           });
  const struct {
    GrillKingPopUpType type;
    const char* name;
    const char* sprite;
  } rewards[] = {
      {GrillKingPopUpType::FreeSpinIncreament0, "ExtraSpinsPopup", "gk/popup_extra_spins"},
      {GrillKingPopUpType::FreeSpinIncreament1, "WildX2Popup", "gk/popup_wild_x2"},
  };
  for (const auto& r : rewards) {
    AddPopup(layer, handler, r.type, r.name, r.sprite, [](SceneObject* o) -> GKSpinPopUpBase* {
      auto* p = o->AddComponent<GKFreeSpin1Increament>();
      SceneObject* panel = o->Find("Panel");
      // Flames burst up on both sides of the panel.
      SceneObject* fire = RectTransform::CreateObject("Fire", panel, {0, 0}, {1000, 640});
      Picture(fire, "Left", {-430, 190}, {260, 210}, "gk/fire");
      Picture(fire, "Right", {430, 190}, {260, 210}, "gk/fire");
      fire->SetActive(false);
      p->fireAnimations = fire;
      // The outro is kept in a separate list because the fire and the counter's change come
      // between the show and the outro.
      p->spinePopUpDatas.items = {{"intro", 1.0f, false}, {"loop", 1.0f, false}};
      p->outroPopUpDatas.items = {{"outro", 0.4f, false}};
      return p;
    });
  }
  AddPopup(layer, handler, GrillKingPopUpType::FreeSpinIncreament2, "WildX5Popup",
           "gk/popup_wild_x5", [](SceneObject* o) -> GKSpinPopUpBase* {
             auto* p = o->AddComponent<GKFreeSpin2Increament>();
             // Here the outro belongs to the same list, since this popup's Show plays one sequence
             // and then finishes; an outro set apart would not be played.
             p->spinePopUpDatas.items = {
                 {"intro", 1.0f, false}, {"loop", 1.4f, false}, {"outro", 0.4f, false}};
             return p;
           });
  const struct {
    GrillKingPopUpType type;
    const char* name;
    const char* sprite;
    bool fries;
  } ends[] = {
      {GrillKingPopUpType::FreeSpinEnd, "FreeSpinEndPopup", "gk/popup_end", false},
      {GrillKingPopUpType::JackpotWon, "JackpotPopup", "gk/popup_jackpot", true},
  };
  for (const auto& e : ends) {
    // Decides the layout of the two end popups: with fries the coins are set at size 46 low on the
    // panel and the button at 330, otherwise at size 76 near the middle with the button at 230.
    const bool fries = e.fries;
    AddPopup(layer, handler, e.type, e.name, e.sprite, [fries](SceneObject* o) -> GKSpinPopUpBase* {
      auto* p = o->AddComponent<GKJackpotPopup>();
      SceneObject* panel = o->Find("Panel");
      // The jackpot's panel shows its amount; the coins are the run's whole win.
      p->coinText = fries ? CoinText(o, {0, 215}, 46) : CoinText(o, {0, 25}, 76);
      p->backToGameButton = SceneKit::MakeButton(panel, "BackButton", {0, fries ? 330.0f : 230.0f},
                                                 {420, 114}, "ui/button_green", "COLLECT", 52);
      p->introData.items = {{"intro", 1.0f, false}};
      p->outroData.items = {{"outro", 0.4f, false}};
      return p;
    });
  }
}

// The free-spin area: the extra reel and its counter on the right, the burger on the left.
void BuildFreeSpinSlot(SceneObject* root, GKSlotsGame* game) {
  SceneObject* slot = RectTransform::CreateObject("FreeSpinSlot", root, {960, 540}, {1920, 1080});
  // Switched off before the handler is added, so the handler is not enabled while its pointers are
  // still being filled in below.
  slot->SetActive(false);
  auto* handler = slot->AddComponent<FreeSpinHandler>();
  // Children are laid out in screen coordinates: the area's origin sits at the screen's corner.
  SceneObject* layout = RectTransform::CreateObject("Layout", slot, {0, 0}, {1920, 1080});
  layout->SetPosition({-960, -540});
  // Scaling happens about the layout's origin, the screen's left edge. The burger's place at x 222
  // therefore stands at 111 at half scale and reaches 222 when fully open.
  layout->SetScale(Vec2{0, 1});
  handler->freeSpinLayout = layout;
  // The extra reel widens in from the screen's right edge, so that it never sweeps across the
  // reels on its way; its children keep the screen coordinates of the burger side.
  SceneObject* right = RectTransform::CreateObject("ExtraReelLayout", slot, {0, 0}, {1920, 1080});
  right->SetPosition({960, -540});
  right->SetScale(Vec2{0, 1});
  SceneObject* offset = RectTransform::CreateObject("Offset", right, {0, 0}, {1920, 1080});
  // Undoes the shift of the parent, whose origin is the right edge at x 1920. The extra reel at
  // 1690 lies 230 to the left of it, so at half scale it stands at 1920 - 115 = 1805.
  offset->SetPosition({-1920, 0});
  handler->extraReelLayout = right;
  BuildExtraReel(offset, game, handler);
  BuildBurger(layout, game, handler);
  // Counter and banner hang on the slot, whose origin is the screen's centre, so neither layout
  // squeezes them while it widens. {730, -390} is {1690, 150} on the screen, the middle of the
  // extra reel frame's top edge.
  Image* counter = Picture(slot, "Counter", {730, -390}, {300, 140}, "gk/free_spin_counter");
  counter->Owner()->SetScale(0.0f);
  handler->spinCounter = counter->Owner();
  game->freeSpinData.freeSpinCountText = SceneKit::MakeText(
      counter->Owner(), "Count", {0, 12}, {260, 90}, "10", 64, Color::FromHex(0xffe08a));
  // Inside the extra reel's frame, on two lines when a wild multiplier joins it.
  game->freeSpinData.skeleton = SceneKit::MakeText(slot, "Banner", {730, -278}, {236, 80},
                                                   "FREE SPINS", 30, Color::FromHex(0xffd54a));
  game->freeSpinData.skeleton->SetBold(true);
  game->freeSpinSlot = slot;
}

void BuildFeatureBanners(SceneObject* root) {
  SceneObject* host = RectTransform::CreateObject("FeatureBanners", root, {960, 128}, {600, 110});
  auto* banners = host->AddComponent<GKSlotFeatureAnimator>();
  // This group fades both banners together, while the group on each banner fades that one alone.
  // The two lie in the same place, so only the scatter banner starts at alpha 1.
  banners->banners = host->AddComponent<engine::CanvasGroup>();
  Image* collect = Picture(host, "CollectJumboBurger", {0, 0}, {560, 112}, "gk/banner_collect");
  banners->collectJumboBurgerFeature = collect->Owner()->AddComponent<engine::CanvasGroup>();
  banners->collectJumboBurgerFeature->SetAlpha(0);
  Image* scatter = Picture(host, "Scatter", {0, 0}, {560, 112}, "gk/banner_scatter");
  banners->scatterFeature = scatter->Owner()->AddComponent<engine::CanvasGroup>();
  banners->scatterFeature->SetAlpha(1);
}

// The scenery: day and night griddles behind everything.
void BuildScenery(SceneObject* root) {
  SceneObject* backdrop = root->Find("Backdrop");
  if (!backdrop) return;
  // Alpha 0 hides just the backdrop's own image. Switching the object off would take the day and
  // night pictures with it, as they are its children.
  backdrop->GetComponent<Image>()->SetAlpha(0);
  auto* bg = backdrop->AddComponent<GKBackground>();
  bg->dayBG = Picture(backdrop, "Day", {0, 0}, {1920, 1080}, "gk/bg_day")->Owner();
  bg->nightBG = Picture(backdrop, "Night", {0, 0}, {1920, 1080}, "gk/bg_night")->Owner();
  bg->nightBG->SetActive(false);
  // A child of the day picture, so it disappears together with it at night. The subtractions turn
  // the screen place {215, 240} into {-745, -300} from the centre.
  Picture(bg->dayBG, "Logo", {215 - 960, 240 - 540}, {380, 190}, "gk/logo");
}

// The developer's forced outcomes from the command line; a bad value keeps cheat mode off.
void ApplyCheats(GKSlotsGame* game) {
  using SlotEngine::SlotCheats;
  std::vector<std::string> names;
  for (const auto& m : SlotEngine::EnumTraits<Code>::kMembers) names.emplace_back(m.name);
  try {
    if (const auto rows = SlotCheats::GridRows(3, 5)) {
      std::vector<std::vector<Code>> grid;
      for (const auto& row : *rows) {
        std::vector<Code> codes;
        for (const std::string& token : row) {
          const int code = SlotCheats::CodeOf(token, names);
          // The result is cast to the enum below, so it must first lie within the list of names:
          // with 12 names, -1 and 12 are both turned away.
          if (code < 0 || code >= static_cast<int>(names.size())) {
            throw std::invalid_argument("unknown symbol " + token);
          }
          codes.push_back(static_cast<Code>(code));
        }
        grid.push_back(std::move(codes));
      }
      // Handed over only after the last token has been read, so the game never holds half a grid,
      // and the mode goes on together with it.
      game->stopPaylineAt = std::move(grid);
      game->baseSlotcheatMode = true;
    }
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("GrillKing --cheat-grid: ") + e.what());
    game->stopPaylineAt.clear();
    game->baseSlotcheatMode = false;
  }
  // Reached even after a bad grid, as the two options have separate try blocks. Without a value
  // for the extra reel, the list the game already holds stays untouched.
  if (SlotCheats::extra.empty()) return;
  try {
    // One code, or several that the free spins take in turn.
    game->stopExtraReelAt.clear();
    std::stringstream in(SlotCheats::extra);
    std::string token;
    // "A,B,C" becomes three entries of one code each. They go straight into the game's list, so
    // the catch block has to clear those read before a bad token.
    while (std::getline(in, token, ',')) {
      const int code = SlotCheats::CodeOf(token, names);
      if (code < 0 || code >= static_cast<int>(names.size())) {
        throw std::invalid_argument("unknown symbol " + token);
      }
      game->stopExtraReelAt.push_back({static_cast<Code>(code)});
    }
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("GrillKing --cheat-extra: ") + e.what());
    game->stopExtraReelAt.clear();
    game->freeSpincheatMode = false;
  }
}

}  // namespace

void GKScene::Build() {
  SceneObject* host = SceneObject::Create("SlotGame");
  // The host stays inactive while its components are added, so the game is first enabled with its
  // win presentation in place.
  host->SetActive(false);
  auto* game = host->AddComponent<GKSlotsGame>();
  game->UsePresentation(host->AddComponent<Themes::ThemeWinPresentation>());
  game->baseSlotcheatMode = false;
  host->SetActive(true);
  // Has to come before the layout, which reads the slot config, the ingredients and the pay table
  // from the game's data.
  if (!game->LoadData()) {
    SceneObject* canvas = SceneKit::MakeCanvas("Canvas");
    SceneKit::MakeText(canvas, "Error", {960, 540}, {1400, 120},
                       "GrillKing could not load its data", 56);
    return;
  }
  SlotEngine::SlotSceneLayout layout;
  layout.theme = "gk";
  layout.cellSize = kCellSize;
  layout.cellStride = kCellStride;
  layout.config = game->grillKingGameData.slotConfig;
  const SlotEngine::SlotScene scene = SlotEngine::SlotSceneBuilder::Build(layout, game);
  scene.panel->_gameType = GlobalConstants::SlotType::GrillKing;  // its info button opens our rules
  BuildScenery(scene.root);
  DressCells(scene.controller);
  BuildFeatureBanners(scene.root);
  // Runs once per game object: BuildBurger appends to the lists in freeSpinData without clearing
  // them, so a second call would double the stack.
  BuildFreeSpinSlot(scene.root, game);
  SlotEngine::SlotSceneBuilder::RaiseOverlays(scene);
  BuildPopups(scene.root);
  UI::SlotIntro::GrillKing::GKViews::BuildSlotInfoView(scene.root);
  // A run taken up again plays on at once: the information page would stand over its spins.
  if (game->HasRunToResume()) {
    if (SceneObject* info = scene.root->Find("GrillKingSlotInfoView")) info->SetActive(false);
  }
  UI::SlotIntro::GrillKing::GKViews::BuildTutorial(
      scene.root, Themes::PayTableView::EntriesOf(game->grillKingGameData.payTableData,
                                                  game->grillKingGameData.codeVsNameData));
  // The slot's message box (not enough coins) and the quit question of the back key (and the
  // leave question of a free-spin run).
  UI::CommonPopup::Build(scene.root);
  UI::Alert::Build(scene.root);
  ApplyCheats(game);
}

void GKScene::BuildLoadingView(engine::SceneObject* lobbyCanvas) {
  UI::SlotIntro::GrillKing::GKViews::BuildLoadingView(lobbyCanvas);
}

}  // namespace Game::GK
