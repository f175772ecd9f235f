/*
 * Runs the prize wheel screen, from building its objects to paying the prize. A button click or a
 * swipe enters OnClickSpin, which starts the wheel, locks it and passes on the next unlock time
 * before the result is known. The wheel's end event then leads to OnSpinEnd, which pays the coins,
 * and ShowWinPanel shows them and schedules the closing of the view. The unlock time in the
 * player's record decides the lock; unlockTime and isWheelLocked are working copies, refreshed
 * from it by LockRefresh and checked against it again on each spin request.
 */
#include "game/progression/SpinTheWheelView.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/WallClock.h"
#include "engine/ui/Assets.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/brisk/sound/AudioGroupConstants.h"
#include "game/brisk/sound/AudioManager.h"
#include "game/progression/DateTimeText.h"
#include "game/progression/UserDataManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/ui/CurrencyFormatter.h"
#include "game/ui/UIBuilder.h"
#include "game/ui/ViewHandler.h"

namespace Game::Modules::SpinWheel {

using BriskPackage::FortuneWheel::FortuneWheel;
using BriskPackage::FortuneWheel::WheelInputHandler;
using BriskPackage::FortuneWheel::WheelPieceView;
using engine::WallClock;
using GlobalConstants::GameResult;
using GlobalConstants::GameStatus;
using GlobalConstants::GameType;
using GlobalConstants::SlotType;

namespace {
// Key of the delayed closing: ShowWinPanel schedules under it, Unload and CloseWinPanel cancel
// under it, so the three must use the same text.
constexpr const char* kCloseWinPanel = "CloseWinPanel";

void PlaySound(const char* clip) {
  using BriskTools::Sound::Core::AudioManager;
  if (auto* audio = AudioManager::Instance())
    audio->PlayOneShot("UI sound source", clip,
                       BriskTools::Sound::Core::Constants::AudioGroupConstants::COMMONGROUP, 0, 0,
                       true);
}
}  // namespace

// Ten pieces, big and small prizes alternating round the wheel. The chances add up to 100, so
// the expected pay-out per spin is the sum of amount x chance / 100: 24,200 coins.
std::vector<SpinTheWheelView::WheelPiece> SpinTheWheelView::GamePieces() {
  struct Row {
    const char* label;
    int32_t amount;
    float chance;
  };
  // The 5K piece adds 5000 x 20 / 100 = 1,000 to that sum, the 500K piece 500000 x 1 / 100 =
  // 5,000. The label is separate text and only the amount is paid, so the two have to be changed
  // together. The order here is also the order of the prize list.
  const Row rows[] = {{"5K", 5000, 20},    {"50K", 50000, 6},   {"10K", 10000, 16},
                      {"100K", 100000, 3}, {"7.5K", 7500, 18},  {"25K", 25000, 9},
                      {"15K", 15000, 14},  {"250K", 250000, 1}, {"20K", 20000, 12},
                      {"500K", 500000, 1}};
  std::vector<WheelPiece> pieces;
  for (const Row& r : rows) {
    WheelPiece p;
    p.Label = r.label;
    p.Amount = r.amount;
    p.Chance = r.chance;
    pieces.push_back(p);
  }
  return pieces;
}

void SpinTheWheelView::OnCreate() {
  UIViewBase::OnCreate();
  // Start value for a player without a usable stored time. If the stored text does not parse,
  // LockRefresh compares the clock with this moment, which by then has passed, and finds the wheel
  // open.
  unlockTime = WallClock::Now();
  if (auto* views = UI::ViewHandler::Instance())
    views->RegisterView(this, GlobalConstants::UIViewType::SpinTheWheel);
  if (swipe) {
    // The callback is kept by the swipe handler, a component of another object, so it holds a Ptr
    // and tests it instead of relying on this. Going through OnClickSpin gives a swipe the same
    // lock checks as the button.
    engine::Ptr<SpinTheWheelView> self = this;
    swipe->spinRequest = [self] {
      if (self) self->OnClickSpin();
    };
  }
}

void SpinTheWheelView::OnDestroy() {
  if (auto* views = UI::ViewHandler::Instance())
    views->UnRegisterView(this, GlobalConstants::UIViewType::SpinTheWheel);
}

void SpinTheWheelView::OnStart() {
  if (closeSpinButton) closeId_ = closeSpinButton->OnClick().AddListener([this] { CloseView(); });
  UpdateButtonInteractability();
}

// Whatever is hooked up here is undone in OnDisable. Without that pairing, each switch off and on
// would add another click listener and another end-of-spin handler.
void SpinTheWheelView::OnEnable() {
  UpdateRewardsUI();
  FortuneWheel::OnSpinEndEvent.Add(this, &SpinTheWheelView::OnSpinEnd);
  if (spinButton) spinId_ = spinButton->OnClick().AddListener([this] { OnClickSpin(); });
}

void SpinTheWheelView::OnDisable() {
  FortuneWheel::OnSpinEndEvent.Remove(this, &SpinTheWheelView::OnSpinEnd);
  if (spinButton) spinButton->OnClick().RemoveListener(spinId_);
  // The rows go with the view being disabled; the next OnEnable finds rewardUI empty and builds
  // them again.
  DestroyRewardObjects();
}

void SpinTheWheelView::UpdateRewardsUI() {
  if (!wheel) return;
  const auto& pieces = wheel->GetWheelPieces();
  // Rows are built only while the list is empty; a repeated call just writes the current amounts
  // into the existing ones.
  if (rewardUI.empty() && rewardRowTemplate && rewardParent) {
    for (size_t i = 0; i < pieces.size(); ++i)
      rewardUI.push_back(rewardRowTemplate(rewardParent.Get(), static_cast<int>(i)));
  }
  for (size_t i = 0; i < pieces.size() && i < rewardUI.size(); ++i)
    if (rewardUI[i]) rewardUI[i]->SetData(static_cast<int32_t>(i), pieces[i].Amount);
  SetupBlocks();
}

void SpinTheWheelView::DestroyRewardObjects() {
  for (auto& row : rewardUI)
    if (row) engine::SceneObject::Destroy(row->Owner());
  rewardUI.clear();
  // The animation entries point at the row objects just destroyed, so they must go too.
  if (anima) anima->element.clear();
}

// Each prize row flies in from the right, overshoots a little and settles in its place.
void SpinTheWheelView::SetupBlocks() {
  if (!anima) return;
  anima->element.clear();
  for (auto& row : rewardUI) {
    if (!row) continue;
    // The current position is taken as the resting place, so this has to run before an animation
    // moves the rows. A row at (0, -351) gets the start (900, -351), the overshoot (-30, -351) and
    // the end (0, -351).
    const engine::Vec2 place = row->Owner()->Position();
    anima->element.push_back(
        {row->Owner(), {place.x + 900, place.y}, {place.x - 30, place.y}, place});
  }
}

void SpinTheWheelView::Load() {
  UIViewBase::Load();
  if (anima) {
    anima->StartBlocksAnimation();
    anima->StartWheelAnimation();
  }
  // Opens the wheel first; the refresh below closes it again after its short wait if the stored
  // time demands it. A player who has never spun depends on this call, since the refresh returns
  // early for an empty time. A click in between is stopped by the check of the stored time in
  // OnClickSpin.
  OnSpinUnlocked();
  // The stored lock holds inside the view too, not only at the lobby's button.
  UpdateButtonInteractability();
  if (auto* analytics = Managers::AnalyticsManager::Instance())
    analytics->TrackGameReadyEvent(GameType::SpinWheel, SlotType::None);
}

void SpinTheWheelView::Unload() {
  UIViewBase::Unload();
  // A closing still pending would otherwise fire after the view has gone, and could shut it again
  // if it had been reopened.
  CancelInvoke(kCloseWinPanel);
  if (winPanel) winPanel->SetActive(false);
  if (fireWorks) fireWorks->SetActive(false);
  // OnClickSpin disables this button, so a view unloaded in the middle of a spin needs it back for
  // the next visit.
  if (closeSpinButton) closeSpinButton->SetInteractable(true);
}

void SpinTheWheelView::CloseView() {
  CloseOnStack();
}

// Gives nullopt alike for no manager, no loaded record and text that does not parse; UnlockTime
// and OnClickSpin treat each of these as no lock.
std::optional<SpinTheWheelView::TimePoint> SpinTheWheelView::StoredUnlockTime() {
  auto* users = Managers::UserDataManager::Instance();
  if (!users || !users->LocalUserData()) return std::nullopt;
  return Utils::DateTimeText::Parse(users->LocalUserData()->savedProgress.unlockTime);
}

// Time left, not a point in time. It is not clamped: with 12:00:00 stored, 11:58:30 gives 90 and
// 12:00:10 gives -10. Zero also stands for nothing stored.
std::chrono::seconds SpinTheWheelView::UnlockTime() {
  const auto stored = StoredUnlockTime();
  if (!stored) return std::chrono::seconds(0);
  return std::chrono::duration_cast<std::chrono::seconds>(*stored - WallClock::Now());
}

// Stops the refresh still waiting, so that at most one is pending however often OnStart, Load and
// OnSpinEnd ask for it.
void SpinTheWheelView::UpdateButtonInteractability() {
  StopRoutine(refresh_);
  if (IsActiveAndEnabled()) refresh_ = StartRoutine(LockRefresh());
}

engine::Routine SpinTheWheelView::LockRefresh() {
  co_await engine::WaitRealSeconds(0.1);
  // Looked up after the wait, so the record loaded by then counts. Without a record the button and
  // the flag stay as they are.
  auto* users = Managers::UserDataManager::Instance();
  if (!users || !users->LocalUserData() || users->LocalUserData()->savedProgress.unlockTime.empty())
    co_return;  // never spun
  if (const auto stored = StoredUnlockTime()) unlockTime = *stored;
  ApplyLock(WallClock::Now());
}

// Locked while now is at or before the unlock time. A clock moved back only lengthens the wait.
void SpinTheWheelView::ApplyLock(TimePoint now) {
  // At the exact unlock second the wheel is still locked and the event reports 0, 0, 0.
  isWheelLocked = now <= unlockTime;
  if (spinButton) spinButton->SetInteractable(!isWheelLocked);
  if (!isWheelLocked) return;
  // For example 93,784 seconds are reported as 26 hours, 3 minutes and 4 seconds.
  const auto left = std::chrono::duration_cast<std::chrono::seconds>(unlockTime - now).count();
  // Whole hours, not the hours of the day: a wait past a day must not be cut short.
  onWheelTimeScheduled.Raise(static_cast<int32_t>(left / 3600),
                             static_cast<int32_t>(left / 60 % 60), static_cast<int32_t>(left % 60));
  OnFreeSpinLocked.Raise();
}

// Sets the flag and the button only. OnClickSpin raises the schedule event itself, and
// OnFreeSpinLocked follows with the refresh after the spin.
void SpinTheWheelView::LockWheel() {
  if (spinButton) spinButton->SetInteractable(false);
  isWheelLocked = true;
}

void SpinTheWheelView::OnSpinUnlocked() {
  isWheelLocked = false;
  if (spinButton) spinButton->SetInteractable(true);
}

void SpinTheWheelView::OnClickSpin() {
  if (isWheelLocked || !wheel || wheel->IsSpinning()) return;
  const TimePoint now = WallClock::Now();
  // isWheelLocked may be out of date here, because Load clears it before the refresh has run. The
  // stored time is therefore checked once more, and a refusal also puts the flag, the button and
  // the countdown right.
  if (const auto stored = StoredUnlockTime(); stored && now <= *stored) {
    unlockTime = *stored;
    ApplyLock(now);
    return;
  }
  // Set before Spin so that the end event of this spin is recognised however soon it comes.
  awaitingPayout_ = true;
  wheel->Spin(FortuneWheel::kRandomPiece);
  PlaySound("Wheel Spin");
  LockWheel();
  // The wait counts from the start of the spin, not from its end. With a lock of 24 hours, say, a
  // spin at 12:00:00 opens the wheel just after 12:00:00 the next day.
  unlockTime = now + std::chrono::hours(spinLockInHours);
  onWheelTimeScheduled.Raise(spinLockInHours, 0, 0);
  if (auto* users = Managers::UserDataManager::Instance())
    users->UpdateSpinTheWheelTimeData(unlockTime);
  if (auto* analytics = Managers::AnalyticsManager::Instance())
    analytics->TrackPlayingGameEvent(GameType::SpinWheel, GameStatus::started, GameResult::none,
                                     SlotType::None);
  // The view cannot be closed by its button while the wheel turns; ShowWinPanel or Unload enables
  // it again.
  if (closeSpinButton) closeSpinButton->SetInteractable(false);
}

void SpinTheWheelView::OnSpinEnd(const WheelPiece& piece) {
  if (!awaitingPayout_) return;  // a spin this view did not start pays nothing
  // Cleared before paying, so a second end event for the same spin adds no coins.
  awaitingPayout_ = false;
  engine::Log::Info("Got the " + std::to_string(piece.Amount) + " " + piece.Label + " as reward.");
  // Kept for ShowWinPanel, which takes no argument and may run later than this handler.
  rewardWon = piece.Amount;
  UpdateButtonInteractability();
  if (auto* users = Managers::UserDataManager::Instance()) users->AddOrReduceGC(piece.Amount, true);
  if (auto* analytics = Managers::AnalyticsManager::Instance()) {
    analytics->TrackPlayingGameEvent(GameType::SpinWheel, GameStatus::finished, GameResult::won,
                                     SlotType::None);
    analytics->TokenAddedTrackEvent("Given", "SpinTheWheel", piece.Amount);
  }
  // With an anima attached the panel is not opened from here.
  if (!anima) ShowWinPanel();
}

// Expects rewardWon from OnSpinEnd. The player can leave early with the close button, which works
// again from here; otherwise the timer closes the view.
void SpinTheWheelView::ShowWinPanel() {
  if (winAmountText)
    winAmountText->SetText("You Won GC " + Utility::CurrencyFormatter::FormatCurrency(rewardWon) +
                           "!");
  if (winPanel) winPanel->SetActive(true);
  PlaySound("Wheel Win");
  if (fireWorks) fireWorks->SetActive(true);
  if (closeSpinButton) closeSpinButton->SetInteractable(true);
  Invoke(kCloseWinPanel, kWinPanelSeconds, [this] { CloseWinPanel(); });
}

void SpinTheWheelView::CloseWinPanel() {
  // Drops the timer when this is called before it has run out, so the view is not closed a second
  // time.
  CancelInvoke(kCloseWinPanel);
  if (winPanel) winPanel->SetActive(false);
  if (fireWorks) fireWorks->SetActive(false);
  CloseView();
}

// ---- Scene -------------------------------------------------------------------------------------

SpinTheWheelView* SpinTheWheelView::Build(engine::SceneObject* parent) {
  using namespace engine;
  using UI::UIBuilder;
  constexpr float kDisc = 760;
  // Out where the pieces are wide enough for a four-character label beside its neighbours.
  constexpr float kLabelRadius = 272;
  // Between the disc's edge at 760 / 2 = 380 and the rim picture's edge at 880 / 2 = 440.
  constexpr float kBulbRadius = 398;
  const Vec2 wheelAt{-330, 30};

  SceneObject* root =
      RectTransform::CreateObject("SpinTheWheelView", parent, {960, 540}, {1920, 1080});
  auto* layer = root->AddComponent<Canvas>();
  layer->SetOverrideSorting(true);
  layer->SetSortingOrder(600);
  // Only the canvas is off; the root is active when Build returns, so the view's components are
  // live while nothing is drawn.
  layer->SetEnabled(false);
  SceneObject* dim = UIBuilder::Panel(root, "Dim", {0, 0}, {1920, 1080}, "ui/white");
  dim->GetComponent<Image>()->SetColor(Color{0.03f, 0.0f, 0.1f, 0.82f});

  // The wheel: the rim and its lights stay still, the disc turns, the pointer bobs at the top.
  SceneObject* wheelGroup = RectTransform::CreateObject("Wheel", root, wheelAt, {900, 900});
  auto* wheelFade = wheelGroup->AddComponent<CanvasGroup>();
  UIBuilder::Icon(wheelGroup, "Glow", {0, 0}, {1100, 1100}, "ui/glow_soft");
  SceneObject* disc = RectTransform::CreateObject("Disc", wheelGroup, {0, 0}, {kDisc, kDisc});
  disc->AddComponent<Image>(Assets::LoadSprite("wheel/disc_plain"));
  // Lines and pieces are children of the disc and turn with it, while the rim, bulbs, hub and
  // pointer hang on the wheel group.
  SceneObject* lines = RectTransform::CreateObject("Lines", disc, {0, 0}, {kDisc, kDisc});
  SceneObject* pieces = RectTransform::CreateObject("Pieces", disc, {0, 0}, {kDisc, kDisc});
  UIBuilder::Icon(wheelGroup, "Rim", {0, 0}, {880, 880}, "wheel/rim");
  std::vector<Ptr<Image>> bulbs;
  for (int i = 0; i < 20; ++i) {
    // Twenty bulbs at 18 degrees fill the circle. Bulb 0 is at the top (0, -398) and bulb 5 at the
    // right (398, 0), so the numbers run clockwise.
    const float a = static_cast<float>(i) * 18.0f * 3.14159265f / 180.0f;
    bulbs.push_back(UIBuilder::Icon(wheelGroup, "Bulb" + std::to_string(i),
                                    {kBulbRadius * std::sin(a), -kBulbRadius * std::cos(a)},
                                    {40, 40}, "wheel/bulb_on"));
  }
  Button* spin =
      UIBuilder::MakeButton(wheelGroup, "SpinButton", {0, 0}, {230, 230}, "", "wheel/hub");
  spin->SetPressedScale(0.94f);
  SceneObject* pointerSlot =
      RectTransform::CreateObject("PointerSlot", wheelGroup, {0, -418}, {110, 140});
  Image* pointer = UIBuilder::Icon(pointerSlot, "Pointer", {0, 0}, {110, 140}, "wheel/pointer");
  auto* fortune = disc->AddComponent<FortuneWheel>();
  fortune->wheelCircle = disc;
  fortune->wheelPiecesParent = pieces;
  fortune->linesParent = lines;
  fortune->wheelPieces = GamePieces();
  fortune->spinDuration = 5;
  fortune->lineTemplate = [](SceneObject* p) {
    SceneObject* line = RectTransform::CreateObject("Line", p, {0, 0}, {8, 8});
    // The small parent sits at the disc's centre, so turning it swings the bar round the centre.
    // The bar reaches from about 4 to 353 units out, inside the disc's radius of 380. kDisc needs
    // no capture because it is constexpr and used by value.
    UIBuilder::Icon(line, "Bar", {0, -kDisc * 0.235f}, {8, kDisc * 0.46f}, "wheel/separator");
    return line;
  };
  fortune->wheelPieceTemplate = [](SceneObject* p) {
    SceneObject* piece = RectTransform::CreateObject("Piece", p, {0, 0}, {8, 8});
    // Same arrangement as the line: the label sits kLabelRadius above the centre, and turning the
    // piece carries it round the disc.
    SceneObject* rect = RectTransform::CreateObject("Rect", piece, {0, -kLabelRadius}, {144, 213});
    auto* view = piece->AddComponent<WheelPieceView>();
    view->title = UIBuilder::Label(rect, "Title", {0, 0}, {170, 70}, "", 44, Color::White(), true);
    view->title->SetShadow(Color{0.1f, 0.0f, 0.2f, 0.9f}, {2, 3});
    return view;
  };
  auto* swipe = disc->AddComponent<WheelInputHandler>();
  swipe->fortuneWheel = fortune;
  // The disc takes the drag; a picture that catches pointers makes it a target.
  disc->GetComponent<Image>()->SetRaycastTarget(true);

  // The prize list at the right.
  SceneObject* prizes = UIBuilder::Panel(root, "Prizes", {500, 30}, {560, 900}, "ui/panel_dark");
  auto* prizeFade = prizes->AddComponent<CanvasGroup>();
  UIBuilder::Ribbon(prizes, "Ribbon", {0, -440}, 440);
  UIBuilder::Label(prizes, "Title", {0, -448}, {400, 64}, "PRIZES", 46, Color::White(), true);
  SceneObject* rows = RectTransform::CreateObject("Rows", prizes, {0, 30}, {520, 780});

  // The win panel over everything, and the close button.
  SceneObject* win = RectTransform::CreateObject("WinPanel", root, {0, 0}, {1920, 1080});
  SceneObject* winDim = UIBuilder::Panel(win, "Dim", {0, 0}, {1920, 1080}, "ui/white");
  winDim->GetComponent<Image>()->SetColor(Color{0.0f, 0.0f, 0.05f, 0.6f});
  UIBuilder::Icon(win, "Panel", {0, 0}, {1000, 700}, "wheel/win_panel");
  Text* amount = UIBuilder::Label(win, "WinAmount", {0, 160}, {900, 90}, "", 62,
                                  Color::FromHex(0xffe143), true);
  SceneObject* fireworks = RectTransform::CreateObject("FireWorks", root, {0, 0}, {1920, 1080});
  const Vec2 bursts[] = {{-620, -300}, {640, -260}, {-560, 320}, {600, 330}, {0, -420}};
  for (size_t i = 0; i < std::size(bursts); ++i)
    UIBuilder::Icon(fireworks, "Burst" + std::to_string(i), bursts[i], {300, 300}, "ui/sparkle");
  win->SetActive(false);
  fireworks->SetActive(false);
  // Created after the win panel and usable while that panel is open, so the player need not wait
  // for the timer.
  Button* close =
      UIBuilder::MakeButton(root, "CloseButton", {860, -470}, {110, 110}, "", "ui/round_close");

  // Inactive until all pointers are set: OnCreate reads swipe, and OnEnable needs the wheel, the
  // row template, its parent, the anima and the spin button to build the prize list and hook up
  // its listeners.
  root->SetActive(false);
  auto* anima = root->AddComponent<SpinWheelAnima>();
  anima->moveDuration = 0.6f;
  anima->returnDuration = 0.2f;
  anima->delay = 0.05f;
  anima->fadeDuration = 0.4f;
  anima->wheelMoveDuration = 0.8f;
  anima->wheelReturnDuration = 0.25f;
  // With the wheel's place at x -330, it starts at -1630, wholly off the left edge at -960, runs
  // on to -305 and settles back at -330.
  anima->wheelStartPosition = {wheelAt.x - 1300, wheelAt.y};
  anima->wheelSecondPosition = {wheelAt.x + 25, wheelAt.y};
  anima->wheelFinalPosition = wheelAt;
  anima->wheel = wheelGroup;
  anima->bulbList = bulbs;
  anima->bulbOn = Assets::LoadSprite("wheel/bulb_on");
  anima->bulbOff = Assets::LoadSprite("wheel/bulb_off");
  anima->indicatorIcon = pointer->Owner();
  anima->rewardElementParent = prizeFade;
  anima->wheelElementParent = wheelFade;

  auto* view = root->AddComponent<SpinTheWheelView>();
  view->canvas = layer;
  view->wheel = fortune;
  view->swipe = swipe;
  view->spinButton = spin;
  view->closeSpinButton = close;
  view->rewardParent = rows;
  view->rewardRowTemplate = [](SceneObject* p, int k) {
    // Row 0 is at y -351 and row 9 at -351 + 78 * 9 = 351. With a height of 70 the ten rows reach
    // from -386 to 386 and just fit the parent's 780, so an eleventh piece would need a smaller
    // step.
    SceneObject* row = RectTransform::CreateObject(
        "Row" + std::to_string(k), p, {0, -351.0f + 78.0f * static_cast<float>(k)}, {500, 70});
    UIBuilder::Panel(row, "Back", {0, 0}, {500, 70}, "ui/panel_inset");
    auto* data = row->AddComponent<RewardDataSTW>();
    data->index =
        UIBuilder::Label(row, "Index", {-195, 0}, {80, 60}, "", 40, Color::FromHex(0xffe9a8), true);
    data->rewardValue =
        UIBuilder::Label(row, "Reward", {45, 0}, {380, 60}, "", 40, Color::White(), true);
    return data;
  };
  view->anima = anima;
  view->winPanel = win;
  view->fireWorks = fireworks;
  view->winAmountText = amount;
  anima->spinTheWheelView = view;
  root->SetActive(true);
  return view;
}

}  // namespace Game::Modules::SpinWheel
