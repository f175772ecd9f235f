/*
 * Assembles the object tree of a slot machine from a layout and wires its components together
 * through plain pointers. Build works from back to front, because a later child of the canvas is
 * drawn over an earlier one unless a nested canvas sets its own sorting order. Small helpers make
 * the pictures, texts and buttons, with flat colours standing in for absent sprites. RaiseOverlays
 * belongs after Build, once a theme has added its own objects.
 */
#include "game/slot_engine/SlotSceneBuilder.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Assets.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/ToastOverlay.h"
#include "game/slot_engine/AnticipationWhirlAnimationHandler.h"
#include "game/slot_engine/AutoSpinCount.h"
#include "game/slot_engine/AutoSpinPanelView.h"
#include "game/slot_engine/AutoSpinSelector.h"
#include "game/slot_engine/BaseSlotGame.h"
#include "game/slot_engine/ControlPanelView.h"
#include "game/slot_engine/GameTopPanelView.h"
#include "game/slot_engine/GameWinAnimationHandler.h"
#include "game/slot_engine/PaylineOverlay.h"
#include "game/slot_engine/ReelIconController.h"
#include "game/slot_engine/ReelIconView.h"
#include "game/slot_engine/SlotGameController.h"
#include "game/slot_engine/SlotReelController.h"
#include "game/slot_engine/WinSkipHint.h"

namespace Game::SlotEngine {

using engine::Color;
using engine::Image;
using engine::RectTransform;
using engine::SceneObject;
using engine::Text;
using engine::Vec2;

namespace {

// Asks before loading, so a theme that lacks a picture yields null here and MakeImage can fall
// back to a colour.
std::shared_ptr<const engine::Sprite> SpriteOrNull(const std::string& name) {
  return engine::Assets::HasSprite(name) ? engine::Assets::LoadSprite(name) : nullptr;
}

// A found sprite is tinted white, which leaves its own colours as they are; the fallback colour
// applies just when there is no sprite. Raycasts are off so that decoration does not take taps
// meant for something else, and callers that want taps switch them on again.
Image* MakeImage(SceneObject* parent, const std::string& name, Vec2 at, Vec2 size,
                 const std::string& sprite, Color fallback = Color{1, 1, 1, 1}) {
  SceneObject* o = RectTransform::CreateObject(name, parent, at, size);
  auto s = SpriteOrNull(sprite);
  auto* image = o->AddComponent<Image>(s, s ? Color::White() : fallback);
  image->SetRaycastTarget(false);
  return image;
}

// The text starts empty: fixed labels are filled in by this builder, values through the pointer it
// returns. Wrapping is off, so a long number stays on one line.
Text* MakeText(SceneObject* parent, const std::string& name, Vec2 at, Vec2 size, float fontSize,
               Color color = Color::White()) {
  SceneObject* o = RectTransform::CreateObject(name, parent, at, size);
  auto* text = o->AddComponent<Text>("", fontSize, color);
  text->SetBold(true);
  text->SetWrap(false);
  text->SetShadow(Color{0, 0, 0, 0.5f}, {0, 3});
  return text;
}

// Turns back on the raycasts that MakeImage switched off, since the picture is what a tap has to
// hit. The button sits on the same object as its picture, so hiding that object hides both.
engine::Button* MakeButton(SceneObject* parent, const std::string& name, Vec2 at, Vec2 size,
                           const std::string& sprite, Color fallback) {
  Image* image = MakeImage(parent, name, at, size, sprite, fallback);
  image->SetRaycastTarget(true);
  image->SetPreserveAspect(true);
  auto* button = image->Owner()->AddComponent<engine::Button>();
  button->SetPressedScale(0.94f);
  return button;
}

// A caption above a value, as the bet, stake and win boxes show them.
Text* MakeValueBox(SceneObject* panel, const std::string& name, Vec2 at, const std::string& label) {
  Image* box = MakeImage(panel, name, at, {250, 84}, "ui/value_box", Color{0, 0, 0, 0.4f});
  // The caption is placed from the box's centre: the box is 84 high, so its top edge is at -42,
  // and a 34 high caption centred on -62 ends at -45, just clear of it.
  Text* caption =
      MakeText(box->Owner(), "Caption", {0, -62}, {250, 34}, 24, Color::FromHex(0xffe08a));
  caption->SetText(label);
  // Hands back the value text and not the box, because the number is what the control panel has to
  // change later.
  return MakeText(box->Owner(), "Value", {0, 2}, {240, 60}, 38);
}

}  // namespace

namespace {
// Over the lifted winning cells (8 and up), under the themes' intros and popups (40 and up).
constexpr int kPaylinesSortingOrder = 20;
// The big-win show covers the reels, their lifted cells and lines.
constexpr int kWinShowSortingOrder = 30;
}  // namespace

// The order of the blocks below is also the drawing order of the canvas's children, so moving one
// can put it under another. The returned struct holds plain pointers for reaching the objects and
// deletes nothing.
SlotScene SlotSceneBuilder::Build(const SlotSceneLayout& layout, BaseSlotGame* game) {
  SlotScene scene;
  SceneObject* root = SceneObject::Create("Canvas");
  root->AddComponent<engine::Canvas>();
  scene.root = root;

  MakeImage(root, "Backdrop", {960, 540}, {1920, 1080}, layout.theme + "/bg_base",
            Color::FromHex(0x2a1040));

  // Reel window.
  const float windowW = layout.cellStride * layout.reels;
  // Visible rows alone set the height; buffer cells are left out so that the mask hides them. The
  // default layout gives a window of 980 by 588.
  const float windowH = layout.cellStride * layout.rows;
  const Vec2 center{960, 470};
  MakeImage(root, "ReelBack", center, {windowW + 10, windowH + 10}, layout.theme + "/reel_bg",
            Color{0, 0, 0, 0.55f});
  SceneObject* window = RectTransform::CreateObject("ReelWindow", root, center, {windowW, windowH});
  // Clips the reels to the window, which is what keeps the buffer cells out of sight. Whatever
  // must reach past the edge is therefore parented to the canvas instead.
  window->AddComponent<engine::Mask>();
  // Made after the window, so the frame lies over the cells. Its fallback colour is fully
  // transparent: a theme without a frame sprite shows no frame, where a solid fallback would cover
  // the reels.
  MakeImage(root, "ReelFrame", center, {windowW + 90, windowH + 90}, layout.theme + "/reel_frame",
            Color{0, 0, 0, 0});
  // The winning lines, over the cells and the frame's glass.
  SceneObject* lines = RectTransform::CreateObject("Paylines", root, center, {windowW, windowH});
  // The overlay shares the window's centre and size but not its mask. It is told half the width,
  // 490 by default, as its coordinates run from the centre.
  lines->AddComponent<PaylineOverlay>()->windowHalfWidth = windowW / 2;

  auto* controller = window->AddComponent<SlotGameController>();
  controller->slotConfig = layout.config;
  controller->iconCount = layout.rows;
  scene.controller = controller;
  // Buffer cells come on top of the visible rows: 3 + 1 gives 4 cells a reel by default.
  const int cells = layout.rows + layout.bufferCells;
  for (int r = 0; r < layout.reels; ++r) {
    // Centres the row of reels on the window. With 5 reels and a stride of 196, x runs -392, -196,
    // 0, 196, 392; the division by 2.0f keeps the half step that an even number of reels needs.
    const float x = (r - (layout.reels - 1) / 2.0f) * layout.cellStride;
    SceneObject* reelObject = RectTransform::CreateObject("Reel" + std::to_string(r), window,
                                                          {x, 0}, {layout.cellStride, windowH});
    auto* reel = reelObject->AddComponent<SlotReelController>();
    // One less than the visible rows, which is the index of the top visible slot as slots count
    // from 0: 2 for 3 rows, although the reel receives 4 cells.
    reel->reelIconCount = layout.rows - 1;
    // Builds upward from the bottom row. By default y is 196, 0 and -196 for the visible slots and
    // -392 for the buffer cell, whose lower edge at -302 is still above the window's top at -294.
    for (int k = 0; k < cells; ++k) {
      // Slot 0 is the bottom row; rows above it are one stride higher (smaller y).
      const float y = ((layout.rows - 1) / 2.0f - k) * layout.cellStride;
      SceneObject* cellObject = RectTransform::CreateObject(
          "Cell" + std::to_string(k), reelObject, {0, y}, {layout.cellSize, layout.cellSize});
      auto* image = cellObject->AddComponent<Image>();
      image->SetRaycastTarget(false);
      image->SetPreserveAspect(true);
      auto* view = cellObject->AddComponent<ReelIconView>();
      view->icon = image;
      // Its own drawing order, lifted over the dark overlay while the cell wins.
      cellObject->AddComponent<engine::Canvas>();
      auto* cell = cellObject->AddComponent<ReelIconController>();
      cell->view = view;
      // Pushed from the bottom up, so a cell's index in reelIcons is its slot number.
      reel->reelIcons.push_back(cell);
    }
    controller->reels.push_back(reel);

    // Parented to the canvas, so the mask does not cut it and x needs the window's centre added:
    // reel 0 lands at 960 - 392 = 568. It is 30 wider than the stride and 40 taller than the
    // window, so it spills over the reel's edges.
    Image* whirlImage = MakeImage(root, "Whirl" + std::to_string(r), {center.x + x, center.y},
                                  {layout.cellStride + 30, windowH + 40}, layout.theme + "/whirl",
                                  Color::FromHex(0xffd54a));
    // Invisible until something raises its alpha; the object itself stays active.
    whirlImage->SetAlpha(0);
    auto* whirl = whirlImage->Owner()->AddComponent<AnticipationWhirlAnimationHandler>();
    whirl->anticipationWhirls.push_back(whirlImage);
    // Added in reel order to both lists, so entry r belongs to reel r.
    controller->gridAnimators.push_back(whirl);
    scene.whirls.push_back(whirl);
  }
  // The dark overlay behind winning cells, inside the window: over the resting cells, under
  // the lifted ones; the winning lines stay over both.
  Image* dim =
      MakeImage(window, "BlackBG", {0, 0}, {windowW, windowH}, "ui/white", Color{0, 0, 0, 1});
  dim->SetRaycastTarget(false);
  // MakeImage leaves the picture white when the sprite exists and opaque black when it does not.
  // Setting transparent black here gives the same start in both cases, with the cells fully
  // visible.
  dim->SetColor(Color{0, 0, 0, 0});
  auto* dimOrder = dim->Owner()->AddComponent<engine::Canvas>();
  // Without the override the nested canvas would keep its place in the hierarchy and the sorting
  // order below would have no effect.
  dimOrder->SetOverrideSorting(true);
  dimOrder->SetSortingOrder(SlotGameController::kBlackBGSortingOrder);
  controller->blackBG = dim;
  auto* linesOrder = lines->AddComponent<engine::Canvas>();
  linesOrder->SetOverrideSorting(true);
  linesOrder->SetSortingOrder(kPaylinesSortingOrder);

  // Top panel.
  MakeImage(root, "TopPanel", {960, 48}, {1920, 96}, "ui/top_bar", Color{0, 0, 0, 0.5f});
  // Looks the panel up by the name given just above, so the two strings must stay equal.
  SceneObject* top = root->Find("TopPanel");
  auto* topView = top->AddComponent<GameTopPanelView>();
  MakeImage(top, "CoinHolder", {0, 0}, {420, 72}, "ui/coin_holder", Color{0, 0, 0, 0.4f});
  MakeImage(top, "Coin", {-170, 0}, {64, 64}, "ui/coin", Color::FromHex(0xffc400));
  // Positions inside the panel count from its centre at x 960: the home button at -880 lands at 80
  // on the canvas and the menu button at 1840.
  topView->totalGCText = MakeText(top, "Balance", {20, 0}, {320, 60}, 40);
  topView->homeButton =
      MakeButton(top, "HomeButton", {-880, 0}, {80, 80}, "ui/round_home", Color::FromHex(0x3a7bd5));
  topView->menuButton =
      MakeButton(top, "MenuButton", {880, 0}, {80, 80}, "ui/round_menu", Color::FromHex(0x3a7bd5));
  scene.topPanel = topView;

  // Control panel.
  Image* panelImage = MakeImage(root, "ControlPanel", {960, 975}, {1920, 210}, "ui/control_panel",
                                Color{0, 0, 0, 0.6f});
  SceneObject* panelObject = panelImage->Owner();
  auto* panel = panelObject->AddComponent<ControlPanelView>();
  panel->infoButton = MakeButton(panelObject, "InfoButton", {-860, 10}, {90, 90}, "ui/round_info",
                                 Color::FromHex(0x3a7bd5));
  panel->cyclePayButton = MakeButton(panelObject, "BetButton", {-690, 10}, {200, 110},
                                     "ui/button_bet", Color::FromHex(0x2e9d4a));
  panel->maxButton = MakeButton(panelObject, "MaxButton", {-470, 10}, {200, 110},
                                "ui/button_max_bet", Color::FromHex(0xe07a1f));
  // The panel keeps the value texts; the boxes and their captions stay as built.
  panel->currentBetAmountText = MakeValueBox(panelObject, "BetBox", {-220, 30}, "BET");
  panel->totalCoinsText = MakeValueBox(panelObject, "StakeBox", {60, 30}, "TOTAL BET");
  panel->totalWinText = MakeValueBox(panelObject, "WinBox", {360, 30}, "WIN");
  // The line count sits over the stake it multiplies, named so it does not read as a stray number.
  Text* linesCaption =
      MakeText(panelObject, "LinesCaption", {8, -72}, {130, 30}, 22, Color::FromHex(0xffe08a));
  linesCaption->SetText("LINES");
  // Right-aligned against a left-aligned number so that the pair reads as one: the caption ends at
  // 8 + 65 = 73 and the number starts at 130 - 45 = 85, whatever its digit count.
  linesCaption->SetAlignment(engine::TextAlign::Right);
  panel->totalWaysText = MakeText(panelObject, "Lines", {130, -72}, {90, 30}, 22);
  panel->totalWaysText->SetAlignment(engine::TextAlign::Left);
  panel->spinButton = MakeButton(panelObject, "SpinButton", {700, -10}, {210, 210},
                                 "ui/button_spin", Color::FromHex(0x2e9d4a));
  // Shares the spin button's place and size, so one of the two has to be hidden at any time.
  panel->autoSpinStopButton = MakeButton(panelObject, "StopButton", {700, -10}, {210, 210},
                                         "ui/button_stop", Color::FromHex(0xd03030));
  // The spins left sit on a plate beside the button, never on its STOP.
  Image* countPlate = MakeImage(panel->autoSpinStopButton->Owner(), "CountPlate", {-162, 10},
                                {104, 56}, "ui/value_box", Color{0, 0, 0, 0.55f});
  panel->autoSpinCountText = MakeText(countPlate->Owner(), "Count", {0, 0}, {96, 48}, 34);
  // Named like the other boxes, so the number reads as the spins left of the series.
  Text* countCaption =
      MakeText(countPlate->Owner(), "Caption", {0, -46}, {120, 30}, 22, Color::FromHex(0xffe08a));
  countCaption->SetText("LEFT");
  // Manual play is the starting state, with the spin button showing in this place.
  panel->autoSpinStopButton->Owner()->SetActive(false);
  // Sits on the same centre as the max-bet button and is wider than it, so it starts hidden and is
  // meant to stand in for that button.
  Image* freeSpins = MakeImage(panelObject, "FreeSpinCounter", {-470, 10}, {250, 84},
                               "ui/value_box", Color{0, 0, 0, 0.4f});
  panel->freeSpinCounter = freeSpins->Owner();
  Text* freeSpinsCaption =
      MakeText(freeSpins->Owner(), "Caption", {0, -62}, {250, 34}, 24, Color::FromHex(0xffe08a));
  freeSpinsCaption->SetText("FREE SPINS");
  panel->freeSpinCountText = MakeText(freeSpins->Owner(), "Value", {0, 2}, {240, 60}, 38);
  freeSpins->Owner()->SetActive(false);
  scene.panel = panel;

  // Auto-spin picker, hidden until a long press.
  Image* pickerImage = MakeImage(root, "AutoSpinPanel", {1660, 560}, {300, 580}, "ui/panel_dark",
                                 Color{0, 0, 0, 0.8f});
  // The panel takes taps on its own area, so a tap between the buttons does not fall through to
  // what is behind.
  pickerImage->SetRaycastTarget(true);
  SceneObject* pickerObject = pickerImage->Owner();
  Text* pickerTitle =
      MakeText(pickerObject, "Title", {0, -238}, {200, 34}, 26, Color::FromHex(0xffe08a));
  pickerTitle->SetText("AUTO SPIN");
  pickerObject->AddComponent<AutoSpinPanelView>();
  auto* picker = pickerObject->AddComponent<AutoSpinSelector>();
  picker->slotConfig = layout.config;
  // At most five choices, fewer if the configuration lists fewer, none if it is empty. The buttons
  // stand at y -180, -90, 0, 90 and 180; a sixth at 270 would reach 308, past the panel's lower
  // edge at 290.
  const size_t counts =
      layout.config.autoSpinCount.size() < 5 ? layout.config.autoSpinCount.size() : 5;
  for (size_t i = 0; i < counts; ++i) {
    engine::Button* b = MakeButton(pickerObject, "Count" + std::to_string(i),
                                   {0, -180 + 90.0f * static_cast<float>(i)}, {220, 76},
                                   "ui/button_blue", Color::FromHex(0x3a7bd5));
    auto* count = b->Owner()->AddComponent<AutoSpinCount>();
    count->myButton = b;
    count->myText = MakeText(b->Owner(), "Label", {0, -2}, {200, 60}, 34);
    picker->autoSpinButtons.push_back(count);
  }
  // Lives inside the picker but is handed to the control panel, which also holds the panel object
  // it closes.
  panel->autoSpinPanelCloseButton = MakeButton(pickerObject, "CloseButton", {130, -280}, {64, 64},
                                               "ui/round_close", Color::FromHex(0xd03030));
  panel->autoSpinPanel = pickerObject;
  // Switched off after its children and pointers are in place.
  pickerObject->SetActive(false);
  scene.picker = picker;

  // Win show, off when idle; a tap skips it.
  SceneObject* showHost = SceneObject::Create("WinShowHost", root);
  auto* winShow = showHost->AddComponent<GameWinAnimationHandler>();
  Image* overlay = MakeImage(root, "WinShow", {960, 540}, {1920, 1080}, "", Color{0, 0, 0, 0.72f});
  // The overlay covers the whole canvas and carries the skip button, so a tap anywhere on it
  // counts, and the controls under it get none.
  overlay->SetRaycastTarget(true);
  SceneObject* show = overlay->Owner();
  auto* showOrder = show->AddComponent<engine::Canvas>();
  showOrder->SetOverrideSorting(true);
  showOrder->SetSortingOrder(kWinShowSortingOrder);
  // Transparent fallback: without the sprite the rays are left out, where a solid square would
  // hide the scene.
  MakeImage(show, "Rays", {0, -60}, {1100, 1100}, "win/rays", Color{1, 1, 1, 0});
  MakeImage(show, "Banner", {0, -110}, {960, 560}, "win/big_win", Color::FromHex(0xffc400));
  MakeImage(show, "CounterPlate", {0, 270}, {640, 130}, "win/counter_plate", Color{0, 0, 0, 0.6f});
  winShow->wonCoinText =
      MakeText(show, "Counter", {0, 268}, {600, 110}, 72, Color::FromHex(0xffe08a));
  auto* animator = show->AddComponent<engine::Animator>();
  // The shows are given the banner by its object name, so renaming the object above means changing
  // this string as well.
  GameWinAnimationHandler::AddDefaultShows(animator, "Banner");
  auto* skip = show->AddComponent<engine::Button>();
  // The button and the handler sit on different objects, so the listener holds a checked handle
  // and does nothing once the handler is gone.
  engine::Ptr<GameWinAnimationHandler> handler(winShow);
  skip->OnClick().AddListener([handler] {
    if (handler) handler->SkipAnimation();
  });
  winShow->myCanvas = show;
  winShow->winAnimator = animator;
  show->SetActive(false);
  // The handler listens to the animator from its enable hook: re-enable now it is wired.
  winShow->SetEnabled(false);
  winShow->SetEnabled(true);
  scene.winShow = winShow;

  // The skip hint of a long presentation, between the reels and the panel.
  Text* hint = MakeText(root, "SkipHint", {960, 838}, {700, 56}, 36, Color::FromHex(0xffe08a));
  hint->SetText(WinSkipHint::kText);
  hint->Owner()->AddComponent<WinSkipHint>();
  hint->Owner()->SetActive(false);

  // Toasts go between the reels and the panel, clear of the balance, the reels and the bet.
  SceneObject::Create(engine::ToastOverlay::kAnchorName)->SetPosition({960, 838});

  // Without a game the scene is still complete, and the caller can take the controller from the
  // returned struct.
  if (game) game->controller = controller;
  return scene;
}

// The picker moves first and the win show second, so the win show ends up last among the canvas's
// children. Members left null are skipped.
void SlotSceneBuilder::RaiseOverlays(const SlotScene& scene) {
  if (scene.picker) scene.picker->Owner()->SetAsLastSibling();
  // Moves the visible overlay, not the host object that carries the handler, as the host draws
  // nothing.
  if (scene.winShow && scene.winShow->myCanvas) scene.winShow->myCanvas->SetAsLastSibling();
}

}  // namespace Game::SlotEngine
