/*
 * Runs the lobby panel with the wheel, daily rewards, leaderboard and achievements buttons.
 * Listeners live from OnEnable to OnDisable, and OnStart hides what guests may not use before
 * closing the gaps. A tap opens a view or raises a request, for two of the buttons only after a
 * connection check, and three of them also lift their own canvas above the others. The wheel can
 * be locked until a given time: OnSpinTheWheelLocked stores it, and a routine refreshes the
 * countdown each second until UpdateLockTimer makes the button usable again.
 */
#include "game/ui/MiscPanelView.h"

#include <vector>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/WallClock.h"
#include "engine/platform/Toast.h"
#include "engine/ui/Assets.h"
#include "engine/ui/RectTransform.h"
#include "game/frame/InternetConnectionChecker.h"
#include "game/progression/UserDataManager.h"
#include "game/ui/RewardScreenType.h"
#include "game/ui/UIBuilder.h"
#include "game/ui/UITextConstants.h"
#include "game/ui/ViewEntry.h"
#include "game/ui/ViewHandler.h"

namespace Game::UI {

using GlobalConstants::UIViewType;

namespace {
constexpr float kToastSeconds = 2.0f;
// Sorting orders of the entry canvases: Lift puts the chosen one at the higher value and the
// others at the lower.
constexpr int kRestOrder = 1;
constexpr int kLiftedOrder = 4;

// A missing button gives id 0, which is never used for removal because Unlisten skips missing
// buttons too.
template <class F>
engine::UIEvent<>::Id Listen(const engine::Ptr<engine::Button>& button, F fn) {
  return button ? button->OnClick().AddListener(std::move(fn)) : 0;
}
void Unlisten(const engine::Ptr<engine::Button>& button, engine::UIEvent<>::Id id) {
  if (button) button->OnClick().RemoveListener(id);
}
}  // namespace

// A clock supplied through `now` replaces the wall clock, so the countdown can run on a chosen
// time.
MiscPanelView::Clock::time_point MiscPanelView::Now() {
  return now ? now() : engine::WallClock::Now();
}

void MiscPanelView::OnEnable() {
  wheelId_ = Listen(spinTheWheelButton, [this] { OnSpinTheWheel(); });
  dailyId_ = Listen(dailyRewardsButton, [this] { OnDailyRewards(); });
  leaderId_ = Listen(leaderBoardButton, [this] { OnLeaderBoard(); });
  achievementId_ = Listen(achivementButton, [this] { OnAchievements(); });
  // A lock set while the panel was inactive has no routine yet, because OnSpinTheWheelLocked
  // starts one only on an enabled panel; it starts here.
  if (unlockTime_) timer_ = StartRoutine(LockTimerRoutine());
}

// Removal goes by id, so listeners that other code put on the same buttons stay.
void MiscPanelView::OnDisable() {
  Unlisten(spinTheWheelButton, wheelId_);
  Unlisten(dailyRewardsButton, dailyId_);
  Unlisten(leaderBoardButton, leaderId_);
  Unlisten(achivementButton, achievementId_);
}

void MiscPanelView::OnStart() {
  auto* users = Managers::UserDataManager::Instance();
  // Without a user manager the player counts as a guest.
  const bool guest = !users || users->CurrentLoginType() == GlobalConstants::LoginType::Guest;
  if (leaderBoardButton) leaderBoardButton->Owner()->SetActive(!guest);
  if (dailyRewardsButton) dailyRewardsButton->Owner()->SetActive(!guest);
  // Must follow the hiding above, since the layout reads the active flags.
  ArrangeVisibleEntries();
}

// Hidden entries leave no gap: the visible ones are spread evenly around the panel's middle.
void MiscPanelView::ArrangeVisibleEntries() {
  constexpr float kEntrySpacing = 180;
  std::vector<engine::SceneObject*> visible;
  for (const auto& button :
       {spinTheWheelButton, dailyRewardsButton, leaderBoardButton, achivementButton}) {
    // The flag is read on the button's own object, which OnStart switches, but the object moved is
    // its parent, the slot that carries the entry's canvas.
    if (button && button->Owner()->ActiveSelf() && button->Owner()->Parent())
      visible.push_back(button->Owner()->Parent());
  }
  // Centres the row on 0: four entries start at -180 * 3 / 2 = -270 and lie at -270, -90, 90 and
  // 270; two lie at -90 and 90.
  const float first = -kEntrySpacing * static_cast<float>(visible.size() - 1) / 2;
  for (size_t i = 0; i < visible.size(); ++i)
    visible[i]->SetPosition({visible[i]->Position().x, first + kEntrySpacing * i});
}

void MiscPanelView::OnSpinTheWheel() {
  ViewEntry::Open(UIViewType::SpinTheWheel, "Spin the wheel");
}

void MiscPanelView::OnAchievements() {
  ViewEntry::Open(UIViewType::Achievment, "Achievements");
  Lift(achievementsButtonCanvas);
}

void MiscPanelView::OnLeaderBoard() {
  // The answer to the check may come after the panel is gone, so the callback holds a checked
  // pointer and not a bare `this`. The same holds for OnDailyRewards.
  engine::Ptr<MiscPanelView> self = this;
  CheckConnection([self] {
    if (!self) return;
    ViewEntry::Open(UIViewType::LeaderBoard, "Leaderboard");
    self->Lift(self->leaderboardButtonCanvas);
  });
}

void MiscPanelView::OnDailyRewards() {
  engine::Ptr<MiscPanelView> self = this;
  CheckConnection([self] {
    if (!self) return;
    // Raises a request for the daily screen instead of opening a view through ViewEntry as the
    // other buttons do.
    DailyRewardsRequest::onOpenDailyAdsScreen.Raise(RewardScreenType::Daily);
    self->Lift(self->dailyRewardsButtonCanvas);
  });
}

// Asks the supplied check first, then the scene's checker. Exactly one of these paths is taken,
// and a failed check shows a toast without calling `onConnected`.
void MiscPanelView::CheckConnection(Action onConnected) {
  auto notConnected = [] {
    engine::Toast::Show(Core::UITextConstants::CheckInternetConnection, kToastSeconds);
  };
  if (checkInternet) {
    checkInternet(std::move(onConnected), notConnected);
  } else if (auto* checker = Utility::InternetConnectionChecker::Instance()) {
    checker->CheckInternet(std::move(onConnected), notConnected, false);
  } else {
    onConnected();  // no checker in this scene: nothing to ask
  }
}

// All three go back to rest first, so at most one canvas is lifted. A null `chosen` leaves them
// all at rest.
void MiscPanelView::Lift(const engine::Ptr<engine::Canvas>& chosen) {
  for (const auto* layer :
       {&leaderboardButtonCanvas, &achievementsButtonCanvas, &dailyRewardsButtonCanvas})
    if (*layer) (*layer)->SetSortingOrder(kRestOrder);
  if (chosen) chosen->SetSortingOrder(kLiftedOrder);
}

// Parts are not padded and hours are not wrapped into days: 3725 gives "1 : 2 : 5" and 90000 gives
// "25 : 0 : 0". Negative time counts as zero.
std::string MiscPanelView::FormatLockTimer(int64_t remainingSeconds) {
  if (remainingSeconds < 0) remainingSeconds = 0;
  const int64_t hours = remainingSeconds / 3600;
  const int64_t minutes = remainingSeconds / 60 % 60;
  const int64_t seconds = remainingSeconds % 60;
  return std::to_string(hours) + " : " + std::to_string(minutes) + " : " + std::to_string(seconds);
}

// Locks the wheel until `unlockTime`; a later call replaces the earlier time.
void MiscPanelView::OnSpinTheWheelLocked(Clock::time_point unlockTime) {
  unlockTime_ = unlockTime;
  if (spinTheWheelButton) spinTheWheelButton->SetInteractable(false);
  if (spinTheWheelIcon && inActiveSpinTheWheelButtonSprite)
    spinTheWheelIcon->SetSprite(inActiveSpinTheWheelButtonSprite);
  if (spinTheWheelLockedTimerText) spinTheWheelLockedTimerText->Owner()->SetActive(true);
  // Shows the first value at once instead of after the routine's first second. If the time has
  // already passed, this call also undoes the lock set above.
  UpdateLockTimer();
  // The old routine is stopped first, so that repeated locks do not leave several ticking side by
  // side.
  StopRoutine(timer_);
  if (IsActiveAndEnabled()) timer_ = StartRoutine(LockTimerRoutine());
}

// Returns true while the wheel is still locked, and false when no lock was set or it has run out.
// The remaining time is computed from the clock on each call, so late ticks do not add up to an
// error.
bool MiscPanelView::UpdateLockTimer() {
  if (!unlockTime_) return false;
  // The cast drops the fraction, so the wheel unlocks once less than a full second remains: 0.9 s
  // counts as 0.
  const auto left = std::chrono::duration_cast<std::chrono::seconds>(*unlockTime_ - Now()).count();
  if (spinTheWheelLockedTimerText) spinTheWheelLockedTimerText->SetText(FormatLockTimer(left));
  if (left > 0) return true;
  if (spinTheWheelButton) spinTheWheelButton->SetInteractable(true);
  if (spinTheWheelIcon && activeSpinTheWheelButtonSprite)
    spinTheWheelIcon->SetSprite(activeSpinTheWheelButtonSprite);
  if (spinTheWheelLockedTimerText) spinTheWheelLockedTimerText->Owner()->SetActive(false);
  return false;
}

engine::Routine MiscPanelView::LockTimerRoutine() {
  while (true) {
    // Waits in real seconds because the lock ends at a wall clock time, not at a game time.
    co_await engine::WaitRealSeconds(1);
    UpdateLockTimer();
  }
}

MiscPanelView* MiscPanelView::Build(engine::SceneObject* parent) {
  using namespace engine;
  SceneObject* panel =
      UIBuilder::Panel(parent, "MiscPanelView", {130, 590}, {210, 760}, "lobby/misc_panel");
  struct Entry {
    const char* name;
    const char* sprite;
    const char* label;
    float y;
  };
  // The order fixes the indices used for `buttons` and `layers` below. The positions are 180
  // apart, as in ArrangeVisibleEntries, so a panel with all four entries does not shift when
  // arranged.
  const Entry entries[] = {{"SpinTheWheelButton", "lobby/btn_wheel", "WHEEL", -270},
                           {"DailyRewardsButton", "lobby/btn_daily", "DAILY", -90},
                           {"LeaderBoardButton", "lobby/btn_leaderboard", "RANKS", 90},
                           {"AchivementButton", "lobby/btn_achievements", "GOALS", 270}};
  Button* buttons[4] = {};
  Canvas* layers[4] = {};
  for (int i = 0; i < 4; ++i) {
    SceneObject* slot =
        RectTransform::CreateObject(entries[i].name, panel, {0, entries[i].y}, {160, 170});
    // Each slot has its own overriding canvas, which lets Lift raise one entry without touching
    // its neighbours.
    layers[i] = slot->AddComponent<Canvas>();
    layers[i]->SetOverrideSorting(true);
    layers[i]->SetSortingOrder(kRestOrder);
    SceneObject* face = RectTransform::CreateObject("Icon", slot, {0, -14}, {128, 128});
    face->AddComponent<Image>(Assets::LoadSprite(entries[i].sprite))->SetPreserveAspect(true);
    buttons[i] = face->AddComponent<Button>();
    buttons[i]->SetPressedScale(0.92f);
    // The label is the icon's child so that a hidden button takes its label along, and a tap on
    // the word reaches the button like a tap on the icon.
    UIBuilder::Label(face, "Label", {0, 80}, {170, 36}, entries[i].label, 28,
                     Color::FromHex(0xffe9a8), true)
        ->SetRaycastTarget(true);
  }
  // A child of the wheel's icon, so it hides along with that button; it stays inactive until a
  // lock is set.
  Text* timer = UIBuilder::Label(buttons[0]->Owner(), "LockTimer", {0, 0}, {170, 40}, "", 24,
                                 Color::White(), true);
  timer->Owner()->SetActive(false);
  // Inactive while the fields are filled: OnEnable attaches listeners only to buttons that are
  // already assigned.
  panel->SetActive(false);
  auto* view = panel->AddComponent<MiscPanelView>();
  view->spinTheWheelButton = buttons[0];
  view->spinTheWheelIcon = buttons[0]->Owner()->GetComponent<Image>();
  view->activeSpinTheWheelButtonSprite = Assets::LoadSprite("lobby/btn_wheel");
  view->inActiveSpinTheWheelButtonSprite = Assets::LoadSprite("lobby/btn_wheel_off");
  view->spinTheWheelLockedTimerText = timer;
  view->dailyRewardsButton = buttons[1];
  view->leaderBoardButton = buttons[2];
  view->achivementButton = buttons[3];
  // The wheel's canvas, layers[0], is not handed over, so Lift never changes its order.
  view->dailyRewardsButtonCanvas = layers[1];
  view->leaderboardButtonCanvas = layers[2];
  view->achievementsButtonCanvas = layers[3];
  view->inActiveDailyRewardsButtonSprite = Assets::LoadSprite("lobby/btn_daily_off");
  view->inActiveLeaderBoardButtonSprite = Assets::LoadSprite("lobby/btn_leaderboard_off");
  view->inActiveachivementButtonSprite = Assets::LoadSprite("lobby/btn_achievements_off");
  panel->SetActive(true);
  return view;
}

}  // namespace Game::UI
