/*
 * Builds the slot scene as a tree of scene objects made in code. BuildSlot creates the game
 * component on an inactive host, loads its data, has SlotSceneBuilder make the reels and panel,
 * then adds scenery, reel animators and popups and writes their pointers into the game's fields.
 * The host is activated last, once those fields are filled. Build adds the intro, rules and
 * message boxes on the same canvas, and stops early when the data could not be read. The helpers
 * above it each make one group of objects and hand back the component that drives it.
 */
#include "game/themes/fp/FPScene.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Assets.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "game/math/SlotRules.h"
#include "game/scenes/SceneKit.h"
#include "game/slot_engine/ControlPanelView.h"
#include "game/slot_engine/CustomImageSpriteAnimator.h"
#include "game/slot_engine/ReelIconController.h"
#include "game/slot_engine/SlotCheats.h"
#include "game/slot_engine/SlotGameController.h"
#include "game/slot_engine/SlotReelController.h"
#include "game/slot_engine/SlotSceneBuilder.h"
#include "game/slot_engine/data/EnumNames.h"
#include "game/themes/fp/BackGroundController.h"
#include "game/themes/fp/FPReelAnimator.h"
#include "game/themes/fp/FPSlotGame.h"
#include "game/themes/fp/FPWhirlAnimator.h"
#include "game/themes/fp/FeatherAnimationController.h"
#include "game/themes/fp/FireworkController.h"
#include "game/themes/fp/SelectionPopupManager.h"
#include "game/themes/fp/SlotMachineSmall.h"
#include "game/themes/fp/ui/FPViews.h"
#include "game/themes/fp/ui/SpriteAnimation.h"
#include "game/ui/Alert.h"
#include "game/ui/CommonPopup.h"
#include "game/ui/PopupHandler.h"

namespace Game::FP {

using engine::Color;
using engine::Image;
using engine::SceneObject;
using engine::Vec2;
using Scenes::SceneKit;
using SlotEngine::FiestaParadeSymbolCode;

namespace {

// The free-spin popups and the option choice: over the reels and their winning lines.
constexpr int kPopupSortingOrder = 60;

// The developer grid of --cheat-grid; none (and one error line) when it is not a 3 x 5 grid of
// FiestaParade codes.
std::vector<std::vector<FiestaParadeSymbolCode>> CheatRows() {
  std::vector<std::vector<FiestaParadeSymbolCode>> rows;
  // Errors stay inside this function: a bad developer grid costs a log line and leaves the slot
  // playing normally.
  try {
    const auto tokens = SlotEngine::SlotCheats::GridRows(3, 5);
    if (!tokens) return rows;
    std::vector<std::string> names;
    // The number of names also bounds the accepted codes: with 12 names, codes 0 to 11 pass and 12
    // throws.
    for (const auto& m : SlotEngine::EnumTraits<FiestaParadeSymbolCode>::kMembers)
      names.emplace_back(m.name);
    for (const auto& row : *tokens) {
      std::vector<FiestaParadeSymbolCode> codes;
      for (const auto& token : row) {
        const int code = SlotEngine::SlotCheats::CodeOf(token, names);
        // One unknown token rejects the whole grid, not just its own cell, because the throw
        // leaves both loops.
        if (code < 0 || code >= static_cast<int>(names.size()))
          throw std::invalid_argument("unknown symbol " + token);
        codes.push_back(static_cast<FiestaParadeSymbolCode>(code));
      }
      rows.push_back(std::move(codes));
    }
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("FiestaParade cheat grid ignored: ") + e.what());
    // Rows read before the bad one are dropped too. BuildSlot turns cheat mode on for any
    // non-empty grid, so a partial one must not get out.
    rows.clear();
  }
  return rows;
}

// A hidden picture that plays the frames "<sprite>_0".."<sprite>_<count-1>" once when asked.
SlotEngine::CustomImageSpriteAnimator* MakeFrames(SceneObject* parent, const std::string& name,
                                                  Vec2 at, Vec2 size, const std::string& sprite,
                                                  int count, float frameRate) {
  // The picture starts on frame 0 and is hidden by its alpha, so the object and its animator stay
  // active.
  Image* image = SceneKit::MakeImage(parent, name, at, size, sprite + "_0");
  image->SetRaycastTarget(false);
  image->SetAlpha(0);
  auto* anim = image->Owner()->AddComponent<SlotEngine::CustomImageSpriteAnimator>();
  for (int i = 0; i < count; ++i) {
    const std::string frame = sprite + "_" + std::to_string(i);
    // Missing frames are skipped and the rest close up: with pictures _0, _1 and _3 the list holds
    // three entries, at positions 0 to 2.
    if (engine::Assets::HasSprite(frame))
      anim->animationSprites.push_back(engine::Assets::LoadSprite(frame));
  }
  // With no frame found, a null entry keeps the list from being empty, so position 0 exists.
  if (anim->animationSprites.empty()) anim->animationSprites.push_back(nullptr);
  anim->frameRate = frameRate;
  anim->playOnStart = false;
  anim->isOnLoop = false;
  return anim;
}

// Each cell: the reel animator with its icon player and highlighter; each reel: the tall-girl
// backdrop over its cells.
void AddReelAnimators(const SlotEngine::SlotScene& slot, float cellSize, float cellStride) {
  for (SlotEngine::SlotReelController* reel : slot.controller->reels) {
    // One backdrop per reel, three cells high: a stride of 200 gives a height of 600. It is a
    // child of the reel, not of a cell, because it spans them all.
    SceneObject* whirlObject = engine::RectTransform::CreateObject(
        "GirlWhirl", reel->Owner(), {0, 0}, {cellSize * 1.05f, cellStride * 3});
    auto* whirlImage = whirlObject->AddComponent<Image>();
    whirlImage->SetRaycastTarget(false);
    whirlImage->SetPreserveAspect(true);
    whirlImage->SetAlpha(0);
    whirlObject->AddComponent<engine::Canvas>();
    auto* whirl = whirlObject->AddComponent<FPWhirlAnimator>();
    whirl->image = whirlImage;
    whirl->cellStride = cellStride;
    // The cells of a reel share its one whirl animator, while each cell gets its own icon player
    // and glow.
    for (SlotEngine::ReelIconController* cell : reel->reelIcons) {
      Image* glow =
          SceneKit::MakeImage(cell->Owner(), "Highlighter", {0, 0}, {cellSize + 16, cellSize + 16},
                              "fp/option_highlight", Color{1, 0.85f, 0.3f, 0.9f});
      glow->SetRaycastTarget(false);
      // First among the cell's children, so the glow comes before the cell's other pictures in
      // sibling order and lies behind them.
      glow->Owner()->SetSiblingIndex(0);
      glow->Owner()->SetActive(false);
      cell->Highlighter = glow->Owner();
      auto* icon = cell->Owner()->AddComponent<engine::Animator>();
      FPReelAnimator::AddIconStates(icon);
      // The states are registered first and the player is then left off, so the resting cell is
      // not driven by it until something enables it.
      icon->SetEnabled(false);
      auto* animator = cell->Owner()->AddComponent<FPReelAnimator>();
      animator->reelIconController = cell;
      animator->iconAnimController = icon;
      animator->whirlAnimator = whirl;
      // The link goes both ways. FPSlotGame reaches the scatter and full-girl animations through
      // this pointer on the cell, so a cell without it would simply be passed over there.
      cell->reelAnimator = animator;
    }
  }
}

// Popups are drawn over the reels' lifted cells (scatters and wilds at rest, winning cells).
void OverReels(SceneObject* popup) {
  auto* layer = popup->AddComponent<engine::Canvas>();
  // With sorting overridden, the popup's place depends on its sorting order and not on where it
  // sits among the canvas's children.
  layer->SetOverrideSorting(true);
  layer->SetSortingOrder(kPopupSortingOrder);
}

// A popup on the theme's own panel picture, which carries its title; `amountAt` and `buttonAt`
// place the amount label and the button on it (no button: the popup closes by itself).
::Game::UI::PopupHandler* MakePopup(SceneObject* canvas, const std::string& name,
                                    const std::string& sprite, const std::string& button,
                                    Vec2 amountAt, Vec2 buttonAt) {
  // The popup comes with its standard parts, which are then found by name and adjusted. A part
  // that is not found is left out of the restyling, and the popup is still returned.
  auto* popup = ::Game::UI::PopupHandler::Build(canvas, name, "");
  OverReels(popup->Owner());
  SceneObject* panel = popup->Owner()->Find("Panel");
  if (!panel) return popup;
  if (auto* rect = panel->GetComponent<engine::RectTransform>()) rect->SetSize({1000, 640});
  if (auto* image = panel->GetComponent<Image>()) SceneKit::SetSprite(image, sprite);
  for (const char* part : {"Ribbon", "Title"})
    if (SceneObject* o = panel->Find(part)) o->SetActive(false);
  if (SceneObject* amount = panel->Find("Amount")) amount->SetPosition(amountAt);
  if (SceneObject* close = panel->Find("CloseButton")) {
    close->SetPosition(buttonAt);
    // An empty label hides the button. The retrigger popup is built this way, and FPSlotGame shows
    // it with 3 as the second argument where the popups with a button get 0.
    close->SetActive(!button.empty());
    if (SceneObject* label = close->Find("Label")) {
      if (auto* text = label->GetComponent<engine::Text>()) text->SetText(button);
    }
  }
  return popup;
}

// The wilds on an option's free-spin strips: what sets the options' reels apart.
int WildsOnStrips(const SlotEngine::FPFreeReelSetupVsSymbolWeightScriptable& setups,
                  size_t option) {
  // An option without strips in the data counts as 0 wilds: with two setups, option 2 returns here
  // instead of reading past the end.
  if (option >= setups.freeReelSetupVsSymbolWeightData.size()) return 0;
  int wilds = 0;
  for (const auto& reel :
       setups.freeReelSetupVsSymbolWeightData[option].reelSetupScriptable.reelSetupSymbols) {
    // Counts strip positions, so a reel listing WILD twice adds 2; reels with 1, 0, 2, 2 and 1
    // give 6. A placeholder counts by its own code, whatever a run later draws for it.
    for (const FiestaParadeSymbolCode code : reel.symbols)
      if (code == FiestaParadeSymbolCode::WILD) ++wilds;
  }
  return wilds;
}

// The option choice: three banners, the mystery mini-slot and its start button.
SelectionPopupManager* MakeSelectionPopup(SceneObject* canvas, const FiestaParadeScriptable& data) {
  // Both references are read only while building. The listeners below capture the manager, an
  // index or the mini-slot, so the finished popup keeps nothing that points into the data.
  const auto& options = data.freeSpinJackpotInfoScriptable.freeGameOptions;
  const auto& mystery = data.freeSpinJackpotInfoScriptable.mysteryOptions;
  SceneObject* holder =
      engine::RectTransform::CreateObject("SelectionPopup", canvas, {960, 540}, {1920, 1080});
  OverReels(holder);
  auto* manager = holder->AddComponent<SelectionPopupManager>();
  // The visible parts go under this root, which is switched on and off, while the holder with the
  // manager on it stays active.
  SceneObject* root = engine::RectTransform::CreateObject("Root", holder, {0, 0}, {1920, 1080});
  Image* shade = SceneKit::MakeImage(root, "Shade", {0, 0}, {1920, 1080}, "ui/white",
                                     Color{0.05f, 0.0f, 0.12f, 0.7f});
  (void)shade;
  SceneKit::MakeImage(root, "Frame", {0, 0}, {1500, 860}, "fp/popup_selection");
  manager->root = root;
  // The cards stand 330 apart, at x = -520, -190 and 140, which leaves the right side for the
  // mini-slot at 470.
  for (int i = 0; i < 3; ++i) {
    const Vec2 at{-520.0f + 330.0f * i, 40};
    Image* glow = SceneKit::MakeImage(root, "Glow" + std::to_string(i), at, {330, 500},
                                      "fp/option_highlight", Color{1, 0.9f, 0.4f, 1});
    // Made before the card's button, so it lies beneath it. At 330 x 500 against 280 x 440 it
    // shows 25 units at each side and 30 above and below.
    glow->Owner()->SetActive(false);
    engine::Button* option = SceneKit::MakeButton(root, "Option" + std::to_string(i), at,
                                                  {280, 440}, "fp/option_" + std::to_string(i));
    // Inside the card's inset panel: the multiplier, and how the option's reels differ.
    const bool known = i < static_cast<int>(options.size());
    // A card the data has no option for gets empty labels, so options is not read past its end.
    SceneKit::MakeText(
        option->Owner(), "Multiplier", {0, 96}, {230, 100},
        known ? "All WINS\n<size=56><b>x" + std::to_string(options[i].multiplier) + "</b></size>"
              : std::string(),
        32, Color::FromHex(0xfff3a8));
    // The same index picks the multiplier and the strips, so both data lists must keep their
    // options in the same order.
    SceneKit::MakeText(
        option->Owner(), "Reels", {0, 158}, {230, 34},
        known ? std::to_string(WildsOnStrips(data.freeReelSetupVsSymbolWeightScriptable,
                                             static_cast<size_t>(i))) +
                    " WILDS"
              : std::string(),
        26, Color::White());
    // The index is captured by value, so each card passes its own number. The manager sits on the
    // holder, an ancestor of this button.
    option->OnClick().AddListener([manager, i] { manager->ShowAnimation(i); });
    // Pushed in card order, so a position in elementList is the option's index.
    manager->elementList.push_back({option->Owner(), glow->Owner()});
  }
  // The mystery mini-slot.
  const Vec2 slotAt{470, 10};
  SceneKit::MakeImage(root, "MiniSlotFrame", slotAt, {300, 420}, "fp/mini_slot_frame");
  SceneObject* window =
      engine::RectTransform::CreateObject("MiniSlotWindow", root, slotAt, {220, 330});
  // The mask clips the cells to the window, 330 high: a cell that has moved outside it is not
  // seen.
  window->AddComponent<engine::Mask>();
  auto* mini = window->AddComponent<SlotMachineSmall>();
  // Equal to the spacing of the cells below; the two must be changed together.
  mini->margineY = 110;
  // Four cells, top first; the draw lands on the third, which rests on the frame's marker line
  // (the window's middle).
  for (int k = 0; k < 4; ++k) {
    // The cells lie at y = -220, -110, 0 and 110. The window covers -165 to 165, so the first cell
    // (-270 to -170) waits hidden above it and the other three are seen.
    Image* cell = SceneKit::MakeImage(window, "Cell" + std::to_string(k), {0, -220.0f + 110.0f * k},
                                      {200, 100}, "fp/mini_slot_icon_" + std::to_string(k));
    cell->SetRaycastTarget(false);
    // Only the third cell, at y = 0, carries the outcome glow. As the cell's child it moves with
    // the cell.
    if (k == 2) {
      Image* glow = SceneKit::MakeImage(cell->Owner(), "OutcomeGlow", {0, 0}, {216, 112},
                                        "fp/mini_slot_highlight");
      glow->SetRaycastTarget(false);
      glow->Owner()->SetActive(false);
      mini->outcomeGlow = glow->Owner();
    }
    engine::Text* label =
        SceneKit::MakeText(cell->Owner(), "Value", {0, 0}, {190, 90}, "", 60, Color::White());
    label->SetBold(true);
    label->SetShadow(Color{0.29f, 0.01f, 0.19f, 0.9f}, {0, 4});
    // The icon and label lists are filled together, so the same position in both means the same
    // cell.
    mini->reelIcons.push_back(cell);
    mini->reelLabels.push_back(label);
  }
  for (int k = 0; k < 4; ++k)
    mini->reelSetupIcons.push_back("fp/mini_slot_icon_" + std::to_string(k));
  // One label per mystery option in data order; their number does not depend on the four cells.
  for (const auto& option : mystery)
    mini->optionLabels.push_back("x" + std::to_string(option.multiplier));
  // Placed under the root and not in the window: the mask would cut its 300 units of width down to
  // 220.
  Image* highlight =
      SceneKit::MakeImage(root, "MiniSlotHighlight", slotAt, {300, 130}, "fp/mini_slot_highlight");
  highlight->SetRaycastTarget(false);
  highlight->Owner()->SetActive(false);
  mini->highlighter = highlight->Owner();
  mini->startButton = SceneKit::MakeButton(root, "MysteryButton", {470, 290}, {280, 96},
                                           "ui/button_green", "MYSTERY", 38);
  // The manager and the mini-slot hold the same button, so either can change its state and the
  // other sees it.
  manager->mysteryButton = mini->startButton;
  manager->mysterySlot = mini;
  // The listener keeps an engine::Ptr and tests it before the call, so a press after the mini-slot
  // is gone does nothing.
  engine::Ptr<SlotMachineSmall> miniRef(mini);
  mini->startButton->OnClick().AddListener([miniRef] {
    if (miniRef) miniRef->StartRolling();
  });
  Image* banner =
      SceneKit::MakeImage(root, "MysteryBanner", {470, -260}, {340, 116}, "fp/mystery_banner");
  manager->mysteryBanner = banner->Owner();
  // A nearly transparent sheet over the whole screen. It hangs on the holder after the root, so
  // when switched on it lies above the cards and the mystery button.
  Image* blocker = SceneKit::MakeImage(holder, "Blocker", {0, 0}, {1920, 1080}, "ui/white",
                                       Color{0, 0, 0, 0.01f});
  blocker->Owner()->SetActive(false);
  manager->blocker = blocker->Owner();
  // Hidden only after everything has been built; the manager got the root above and shows it when
  // the choice is due.
  root->SetActive(false);
  return manager;
}

}  // namespace

// Returns the game component in both cases, but slot.root only when the data loaded, so a caller
// must test the root before using the slot. With the default of -1 the game keeps its own balance;
// 0 is a real value and shows an empty one.
FPScene::Built FPScene::BuildSlot(int64_t coins) {
  Built built;
  SceneObject* host = SceneObject::Create("SlotGame");
  // Inactive until the end, so the game's start-up callbacks run with the reels, texts and popups
  // already assigned.
  host->SetActive(false);
  auto* game = host->AddComponent<FPSlotGame>();
  game->baseSlotcheatMode = false;
  built.game = game;
  // Loaded before anything else because the layout, the strips and the popup texts are all taken
  // from this data.
  if (!game->LoadData()) {
    host->SetActive(true);
    return built;
  }
  game->stopPaylineAt = CheatRows();
  // Cheat mode is on only when a complete grid was accepted; StartSpin then forces that grid on
  // base spins.
  game->baseSlotcheatMode = !game->stopPaylineAt.empty();
  if (coins >= 0) game->totalCurrentPlayerCoins = coins;

  SlotEngine::SlotSceneLayout layout;
  layout.theme = "fp";
  layout.config = game->fpScriptableMainData.slotConfig;
  built.slot = SlotEngine::SlotSceneBuilder::Build(layout, game);
  SceneObject* canvas = built.slot.root;
  built.slot.panel->_gameType = GlobalConstants::SlotType::FiestaParade;  // info opens our rules

  // Scenery: pink base, blue free spins with fireworks.
  Image* pink = canvas->Find("Backdrop")->GetComponent<Image>();
  // The builder's own backdrop is reused as the base picture, so the canvas needs only one more
  // for the free spins.
  SceneKit::SetSprite(pink, "fp/bg_base");
  Image* blue = SceneKit::MakeImage(canvas, "BackdropFree", {960, 540}, {1920, 1080}, "fp/bg_free");
  blue->SetRaycastTarget(false);
  blue->SetAlpha(0);
  // Keeps the layers in order: with the pink picture at index 0, the blue one goes to 1 and the
  // fireworks to 2, under whatever follows them on the canvas.
  blue->Owner()->SetSiblingIndex(pink->Owner()->SiblingIndex() + 1);
  SceneObject* effects = engine::RectTransform::CreateObject("Effects", canvas, {0, 0}, {1, 1});
  effects->SetSiblingIndex(blue->Owner()->SiblingIndex() + 1);
  auto* fireworks = effects->AddComponent<FireworkController>();
  for (int i = 0; i < 3; ++i) {
    fireworks->fireworkTemplates.push_back(MakeFrames(effects, "Firework" + std::to_string(i),
                                                      {0, 0}, {420, 420}, "fp/firework", 6, 0.09f));
  }
  fireworks->poolCount = 2;
  auto* scenery = canvas->AddComponent<BackGroundController>();
  scenery->pinkImage = pink;
  scenery->blueImage = blue;
  scenery->fireworkController = fireworks;

  SceneKit::MakeImage(canvas, "Logo", {190, 330}, {340, 150}, "fp/logo")->SetRaycastTarget(false);
  // A sparkle that keeps bursting beside the logo.
  SceneObject* sparkle =
      engine::RectTransform::CreateObject("LogoSparkle", canvas, {330, 270}, {120, 120});
  // Inactive while its parts are added, because callOnEnable acts at the moment of activation and
  // the frames must be in place by then.
  sparkle->SetActive(false);
  sparkle->AddComponent<engine::SpriteRenderer>();
  auto* sparkleFrames = sparkle->AddComponent<UI::SpriteAnimation>();
  for (int i = 0; i < 6; ++i) {
    const std::string frame = "fp/firework_" + std::to_string(i);
    if (engine::Assets::HasSprite(frame))
      sparkleFrames->animationFrames.push_back(engine::Assets::LoadSprite(frame));
  }
  sparkleFrames->frameRate = 0.12f;
  sparkleFrames->totalAnimationDuration = 0;
  // With no frame pictures found, the sparkle does not start on an empty list.
  sparkleFrames->callOnEnable = !sparkleFrames->animationFrames.empty();
  sparkle->SetActive(true);

  // Takes the sizes from the layout the reels were built with, so glows and backdrops fit the
  // cells.
  AddReelAnimators(built.slot, layout.cellSize, layout.cellStride);

  // The all-wins multiplier plate.
  Image* plate =
      SceneKit::MakeImage(canvas, "AllWins", {1660, 300}, {300, 170}, "fp/all_wins_plate");
  game->allWinsText = SceneKit::MakeText(plate->Owner(), "Text", {0, 0}, {280, 150}, "All WINS\nx1",
                                         40, Color::FromHex(0xffe36b));
  // The x1 text is only a stand-by: the game writes the run's multiplier before BeginRun shows the
  // plate, and hides the plate again when the run ends.
  plate->Owner()->SetActive(false);
  game->freeSpinAllWinsUI = plate->Owner();

  // Feathers over everything when a run starts.
  SceneObject* feathers = engine::RectTransform::CreateObject("Feathers", canvas, {0, 0}, {1, 1});
  feathers->SetActive(false);
  auto* featherController = feathers->AddComponent<FeatherAnimationController>();
  // Six feathers across the screen at x = 180, 490, 800, 1110, 1420 and 1730, the even ones at y =
  // 140 and the odd ones at 260.
  for (int i = 0; i < 6; ++i) {
    featherController->spriteAnimations.push_back(MakeFrames(
        feathers, "Feather" + std::to_string(i), {180.0f + 310.0f * i, i % 2 ? 260.0f : 140.0f},
        {256, 512}, "fp/feather", 8, 0.12f));
  }
  feathers->SetActive(true);
  game->featherAnimationController = featherController;
  // Called after the scenery, plate and feathers exist. The popups made below need no raising,
  // since OverReels gives each its own sorting order.
  SlotEngine::SlotSceneBuilder::RaiseOverlays(built.slot);

  game->freeSpinUnlockedPopUp =
      MakePopup(canvas, "FreeSpinUnlockedPopup", "fp/popup_unlocked", "START", {0, 18}, {0, 290});
  // How many spins were won, in the band between the title and the dancer.
  game->freeSpinUnlockedPopUp->SetText(std::to_string(Game::Math::SlotRules::kFreeSpinsPerRun) +
                                       " FREE SPINS WON");
  if (engine::SceneObject* amount = game->freeSpinUnlockedPopUp->Owner()->Find("Panel/Amount")) {
    if (auto* text = amount->GetComponent<engine::Text>()) text->SetFontSize(34);
  }
  game->freespinRecivedPopUP =
      MakePopup(canvas, "FreeSpinRetriggerPopup", "fp/popup_retrigger", "", {0, 0}, {0, 290});
  game->freespinEndedPopUP =
      MakePopup(canvas, "FreeSpinEndedPopup", "fp/popup_ended", "COLLECT", {0, 25}, {0, 250});
  game->selectionPopup = MakeSelectionPopup(canvas, game->fpScriptableMainData);
  // From here the game's own callbacks take over, so a field that OnStart needs must be assigned
  // above this line.
  host->SetActive(true);
  return built;
}

void FPScene::Build() {
  const Built built = BuildSlot();
  // Without a canvas there is nothing to hang the views on, so the intro, rules and message boxes
  // are left out.
  if (!built.slot.root) return;
  UI::FPViews::BuildIntro(built.slot.root);
  UI::FPViews::BuildTutorial(built.slot.root, Themes::PayTableView::EntriesOf(
                                                  built.game->fpScriptableMainData.payTableData,
                                                  built.game->fpScriptableMainData.codeVsNameData));
  // The back key's quit question (and the leave question of a free-spin run).
  ::Game::UI::Alert::Build(built.slot.root);
  // The slot's message box (not enough coins).
  Game::UI::CommonPopup::Build(built.slot.root);
}

void FPScene::BuildLoadingView(SceneObject* lobbyCanvas) {
  UI::FPViews::BuildLoadingView(lobbyCanvas);
}

}  // namespace Game::FP
