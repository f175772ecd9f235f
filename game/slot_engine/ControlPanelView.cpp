/*
 * Keeps a slot's buttons and texts in step with the running game. Static events from the game, the
 * reel animator and the auto-spin selector come in; taps go out as calls on the game or as this
 * class's own events. Which buttons work follows from isFreeSpinMode, isAutoSpinMode and the
 * game's bet lock and spinning state. The spin button has several meanings, settled by the order
 * of the checks in Spin, while OnUpdate polls it to time the long hold that opens the auto-spin
 * picker. Win amounts are counted up by a single tween on the win text.
 */
#include "game/slot_engine/ControlPanelView.h"

#include "engine/core/SceneObject.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/frame/constants/GameConstants.h"
#include "game/frame/constants/UIViewType.h"
#include "game/slot_engine/AutoSpinPanelView.h"
#include "game/slot_engine/AutoSpinSelector.h"
#include "game/slot_engine/BaseReelAnimator.h"
#include "game/slot_engine/BaseSlotGame.h"
#include "game/slot_engine/SlotAudio.h"
#include "game/slot_engine/SlotServices.h"
#include "game/ui/CurrencyFormatter.h"

namespace Game::SlotEngine {

using Utility::CurrencyFormatter;

namespace {
// Starting and cancelling the hold timer must use the same name, or a short tap would still open
// the picker.
constexpr const char* kHoldTimer = "AutoPlayHold";

// A null button is skipped, so a scene may leave out controls and callers need no check of their
// own.
void Usable(engine::Button* b, bool on) {
  if (b) b->SetInteractable(on);
}
void Shown(engine::Button* b, bool on) {
  if (b) b->Owner()->SetActive(on);
}
}  // namespace

// The events are static and can outlive this view, so each Add here needs its matching Remove in
// OnDisable.
void ControlPanelView::OnEnable() {
  BaseSlotGame::OnReelsSetUpComplete.Add(this, &ControlPanelView::UpdateUI);
  BaseSlotGame::OnSpinStarted.Add(this, &ControlPanelView::OnSpinStarted);
  BaseSlotGame::OnSpinStopped.Add(this, &ControlPanelView::OnSpinStopped);
  BaseSlotGame::OnSpinComplete.Add(this, &ControlPanelView::OnSpinComplete);
  BaseSlotGame::OnUserTotalGCUpdated.Add(this, &ControlPanelView::OnUserTotalGCUpdated);
  AutoSpinSelector::OnAutoSpinSelected.Add(this, &ControlPanelView::OnAutoSpinSelected);
  BaseSlotGame::OnAutoSpinStarted.Add(this, &ControlPanelView::OnAutoSpinStarted);
  BaseSlotGame::OnAutoSpinCompleted.Add(this, &ControlPanelView::StopAutoSpin);
  BaseSlotGame::OnEarnedGC.Add(this, &ControlPanelView::ShowTotalWinAmount);
  BaseSlotGame::OnFreeSpinStarted.Add(this, &ControlPanelView::OnFreeSpinStarted);
  BaseSlotGame::OnFreeSpinEnded.Add(this, &ControlPanelView::OnFreeSpinEnded);
  BaseReelAnimator::OnAnimationStarted.Add(this, &ControlPanelView::OnAnimationStarted);
  BaseReelAnimator::OnAnimationCompleted.Add(this, &ControlPanelView::OnAnimationCompleted);
}

void ControlPanelView::OnDisable() {
  BaseSlotGame::OnReelsSetUpComplete.Remove(this, &ControlPanelView::UpdateUI);
  BaseSlotGame::OnSpinStarted.Remove(this, &ControlPanelView::OnSpinStarted);
  BaseSlotGame::OnSpinStopped.Remove(this, &ControlPanelView::OnSpinStopped);
  BaseSlotGame::OnSpinComplete.Remove(this, &ControlPanelView::OnSpinComplete);
  BaseSlotGame::OnUserTotalGCUpdated.Remove(this, &ControlPanelView::OnUserTotalGCUpdated);
  AutoSpinSelector::OnAutoSpinSelected.Remove(this, &ControlPanelView::OnAutoSpinSelected);
  BaseSlotGame::OnAutoSpinStarted.Remove(this, &ControlPanelView::OnAutoSpinStarted);
  BaseSlotGame::OnAutoSpinCompleted.Remove(this, &ControlPanelView::StopAutoSpin);
  BaseSlotGame::OnEarnedGC.Remove(this, &ControlPanelView::ShowTotalWinAmount);
  BaseSlotGame::OnFreeSpinStarted.Remove(this, &ControlPanelView::OnFreeSpinStarted);
  BaseSlotGame::OnFreeSpinEnded.Remove(this, &ControlPanelView::OnFreeSpinEnded);
  BaseReelAnimator::OnAnimationStarted.Remove(this, &ControlPanelView::OnAnimationStarted);
  BaseReelAnimator::OnAnimationCompleted.Remove(this, &ControlPanelView::OnAnimationCompleted);
}

void ControlPanelView::OnStart() {
  // Each listener tests this handle before the call, so a click that comes after the view is gone
  // does nothing.
  engine::Ptr<ControlPanelView> self(this);
  auto bind = [self](engine::Button* b, void (ControlPanelView::*fn)()) {
    if (!b) return;
    b->OnClick().AddListener([self, fn] {
      if (self) (self.Get()->*fn)();
    });
  };
  bind(cyclePayButton, &ControlPanelView::CyclePayAmount);
  bind(maxButton, &ControlPanelView::CalculateMaxPay);
  bind(spinButton, &ControlPanelView::Spin);
  bind(autoSpinPanelCloseButton, &ControlPanelView::ClosePicker);
  bind(autoSpinStopButton, &ControlPanelView::StopAutoSpin);
  bind(infoButton, &ControlPanelView::OnClickInfoButton);
  Invoke("MaxButtonSetUp", 0.1, [this] {
    // A spin tapped in the first frames has locked the bet already.
    if (BaseSlotGame* game = BaseSlotGame::Instance(); game && BetButtonsMayWork(*game)) {
      // True from VerifyPayAmount turns the max button off; CyclePayAmount's result is read the
      // same way.
      Usable(maxButton, !game->VerifyPayAmount());
    }
  });
}

// The spin button's press and release drive the hold timer.
void ControlPanelView::OnUpdate() {
  // Only a change of state acts: false to true starts the timer once, further held frames return
  // early, and true to false cancels it. A missing spin button counts as not held.
  const bool held = spinButton && spinButton->IsPressed();
  if (held == spinHeld_) return;
  spinHeld_ = held;
  if (held) {
    StartRequestingAutoPlay();
  } else {
    StopRequestingAutoPlay();
  }
}

void ControlPanelView::UpdateUI() {
  const BaseSlotGame* game = BaseSlotGame::Instance();
  if (!game) return;
  const int64_t bet = game->CurrentBetAmount();
  if (currentBetAmountText) currentBetAmountText->SetText(CurrencyFormatter::FormatCurrency(bet));
  if (totalWaysText) totalWaysText->SetText(std::to_string(game->TotalPayLines()));
  if (totalCoinsText) {
    // The stake is the bet times the lines: a bet of 20 on 25 lines gives 500 before formatting.
    totalCoinsText->SetText(CurrencyFormatter::FormatCurrency(bet * game->TotalPayLines()));
  }
}

// The common gate for changing the bet. The mode flags count on their own, so the bet stays fixed
// between the rounds of a free-spin or auto-spin series even when the game reports no lock.
bool ControlPanelView::BetButtonsMayWork(const BaseSlotGame& game) const {
  return !game.BetLocked() && !isFreeSpinMode && !isAutoSpinMode;
}

void ControlPanelView::CyclePayAmount() {
  BaseSlotGame* game = BaseSlotGame::Instance();
  if (!game || !BetButtonsMayWork(*game)) return;
  // The game moves to the next bet here, before UpdateUI reads it back for the texts.
  Usable(maxButton, !game->CyclePayAmount());
  UpdateUI();
}

void ControlPanelView::CalculateMaxPay() {
  BaseSlotGame* game = BaseSlotGame::Instance();
  if (!game || !BetButtonsMayWork(*game)) return;
  game->SetMaxPay();
  // At the highest bet there is nothing more to raise; cycling or a later VerifyPayAmount can turn
  // the button on again.
  Usable(maxButton, false);
  UpdateUI();
  PlayClickSound();
}

void ControlPanelView::Spin() {
  BaseSlotGame* game = BaseSlotGame::Instance();
  if (!game || game->isShowingPopup) return;
  // Cutting a win animation comes first. Outside free spins the same tap then goes on to the
  // checks below, so it can also start the next spin.
  if (isAnimationPlaying_) {
    OnStoppingAnimationManually.Raise();
    isAnimationPlaying_ = false;
    if (isFreeSpinMode) return;
  }
  // The picker is already open here, so this tap closes it and does not spin.
  if (requestedForAutoSpinState == RequestedForAutoSpinState::Requested) {
    requestedForAutoSpinState = RequestedForAutoSpinState::None;
    if (autoSpinPanel) autoSpinPanel->SetActive(false);
    return;
  }
  // The first click after the hold timer fired is absorbed here; otherwise it would go on to stop
  // or start a spin. The states run None, Pending when the timer fires, Requested on this click,
  // and None again on the next tap.
  if (requestedForAutoSpinState == RequestedForAutoSpinState::Pending) {
    requestedForAutoSpinState = RequestedForAutoSpinState::Requested;
    return;
  }
  if (game->isSpinning) {
    // Turned off so that one spin gets one stop request; the next OnSpinStarted turns it on again
    // outside free spins.
    Usable(spinButton, false);
    OnSpinManuallyStopping.Raise();
    return;
  }
  // Free spins start by themselves; a tap between two of them would play one twice.
  if (isFreeSpinMode) return;
  if (game->ValidateCurrentGC()) {
    // Must come before StartSpin: OnSpinStarted turns the button back on for stopping, and if that
    // event is raised inside the call, the reverse order would leave it off.
    Usable(spinButton, false);
    game->StartSpin();
    UpdateUI();
    PlayClickSound();
  }
}

void ControlPanelView::StartRequestingAutoPlay() {
  const BaseSlotGame* game = BaseSlotGame::Instance();
  if (!game || game->isFreeSpinEnabled || game->isShowingPopup || game->isPlayingAnimation) return;
  // A press on a disabled button must not arm the picker.
  if (spinButton && !spinButton->IsInteractable()) return;
  Invoke(kHoldTimer, GlobalConstants::GameConstants::AUTOSPIN_HOLD_TIME, [this] {
    requestedForAutoSpinState = RequestedForAutoSpinState::Pending;
    if (!autoSpinPanel) return;
    // On the view stack where it can be, so the back key closes it first.
    if (auto* view = autoSpinPanel->GetComponent<AutoSpinPanelView>()) {
      view->OpenOnStack();
    } else {
      autoSpinPanel->SetActive(true);
    }
  });
}

void ControlPanelView::StopRequestingAutoPlay() {
  // Has an effect only before the timer fires; after that the state stays Pending until a click or
  // the picker changes it.
  CancelInvoke(kHoldTimer);
}

void ControlPanelView::ClosePicker() {
  // Without this reset the next tap on the spin button would be spent on closing a picker that is
  // already hidden.
  requestedForAutoSpinState = RequestedForAutoSpinState::None;
  if (autoSpinPanel) autoSpinPanel->SetActive(false);
}

// Swaps the spin button for the stop button as soon as a count is picked; isAutoSpinMode follows
// later, in OnAutoSpinStarted.
void ControlPanelView::OnAutoSpinSelected(int32_t count) {
  (void)count;
  requestedForAutoSpinState = RequestedForAutoSpinState::None;
  Shown(autoSpinStopButton, true);
  Shown(spinButton, false);
}

void ControlPanelView::OnAutoSpinStarted(int32_t left) {
  if (totalWinText) totalWinText->Owner()->SetActive(false);
  if (autoSpinCountText) autoSpinCountText->SetText(std::to_string(left));
  // From here BetButtonsMayWork returns false, which keeps the bet buttons off between the spins
  // of the series.
  isAutoSpinMode = true;
  Usable(infoButton, false);
}

// Reached from the stop button and from the game's OnAutoSpinCompleted, so it must work both while
// the reels turn and when they are at rest.
void ControlPanelView::StopAutoSpin() {
  OnAutoSpinStopped.Raise();
  requestedForAutoSpinState = RequestedForAutoSpinState::None;
  Shown(autoSpinStopButton, false);
  Shown(spinButton, true);
  BaseSlotGame* game = BaseSlotGame::Instance();
  if (game && !game->isSpinning) Usable(spinButton, true);
  // Must be cleared before the BetButtonsMayWork calls below, which would otherwise return false
  // and leave the info and bet buttons off.
  isAutoSpinMode = false;
  Usable(infoButton, game && BetButtonsMayWork(*game));
  // Stopped while the reels turn: the bet buttons come back when the grid is in.
  if (game && BetButtonsMayWork(*game)) {
    Usable(maxButton, !game->VerifyPayAmount());
    Usable(cyclePayButton, true);
  }
}

void ControlPanelView::OnSpinStarted() {
  Usable(cyclePayButton, false);
  Usable(maxButton, false);
  Usable(infoButton, false);
  if (!isFreeSpinMode) {
    if (totalWinText) totalWinText->Owner()->SetActive(false);
    // Stays usable during a paid spin because the next tap means stop.
    Usable(spinButton, true);
  } else {
    Usable(spinButton, false);  // free spins play by themselves
  }
}

// The grid is in and paid: the bet may change for the next spin while the win is shown.
void ControlPanelView::OnSpinStopped() {
  BaseSlotGame* game = BaseSlotGame::Instance();
  if (!game || !BetButtonsMayWork(*game)) return;
  Usable(cyclePayButton, true);
  Usable(maxButton, !game->VerifyPayAmount());
  Usable(infoButton, true);
  UpdateUI();
}

void ControlPanelView::OnSpinComplete() {
  BaseSlotGame* game = BaseSlotGame::Instance();
  if (!game) return;
  if (isAutoSpinMode) {
    // Called for its effect on the game, with the result unused because the buttons stay off
    // during the series; UpdateUI then shows whatever bet the game holds.
    game->VerifyPayAmount();
  } else if (!isFreeSpinMode) {
    Usable(spinButton, true);
    Usable(cyclePayButton, true);
    Usable(maxButton, !game->VerifyPayAmount());
    Usable(infoButton, true);
  }
  UpdateUI();
}

// Coins that arrive between spins (an ad's reward) can make a higher bet affordable again. The
// event comes before the game holds the new balance, so the button is set on the next frame.
void ControlPanelView::OnUserTotalGCUpdated(int64_t, int64_t, bool) {
  Invoke("MaxButtonAfterCoins", 0, [this] {
    BaseSlotGame* game = BaseSlotGame::Instance();
    // Checked when the delayed call runs, not when the coins arrive, since a spin may have begun
    // in between.
    if (!game || game->isSpinning || !BetButtonsMayWork(*game)) return;
    Usable(maxButton, !game->VerifyPayAmount());
  });
}

void ControlPanelView::OnAnimationStarted() {
  isAnimationPlaying_ = true;
  if (!isAutoSpinMode) Usable(spinButton, true);  // a tap cuts the animation short
}

void ControlPanelView::OnAnimationCompleted() {
  isAnimationPlaying_ = false;
  // During free spins the button goes back to disabled, undoing what OnAnimationStarted allowed.
  Usable(spinButton, !isFreeSpinMode);
}

void ControlPanelView::OnFreeSpinStarted() {
  isFreeSpinMode = true;
  Usable(infoButton, false);
  Usable(spinButton, false);
  Usable(cyclePayButton, false);
  Usable(maxButton, false);
  Shown(cyclePayButton, false);
  if (freeSpinCounter) freeSpinCounter->SetActive(true);
}

// Only the bet button's visibility returns here; whether it and the max button can be pressed is
// set by later handlers such as OnSpinComplete.
void ControlPanelView::OnFreeSpinEnded() {
  isFreeSpinMode = false;
  if (!isAutoSpinMode) Usable(infoButton, true);
  if (freeSpinCounter) freeSpinCounter->SetActive(false);
  Shown(cyclePayButton, true);
}

void ControlPanelView::UpdateLeftFreeSpinCount(int32_t leftFreeSpin) {
  if (freeSpinCountText) freeSpinCountText->SetText(std::to_string(leftFreeSpin));
}

// The text itself is the record of the win on show, so it is parsed back into a number; a missing
// or empty text counts as 0.
int64_t ControlPanelView::ShownWin() const {
  if (!totalWinText || totalWinText->GetText().empty()) return 0;
  return CurrencyFormatter::ParseCurrency(totalWinText->GetText());
}

void ControlPanelView::CountWinText(int64_t from, int64_t to, float seconds,
                                    std::function<void()> done) {
  engine::Text* text = totalWinText;
  if (!text) {
    if (done) done();
    return;
  }
  // Kill finds the earlier count through SetTarget below. Two counts running together would both
  // write shownWin_ and the text.
  engine::Tweens::Kill(text);
  shownWin_ = from;
  text->SetText(CurrencyFormatter::FormatCurrency(from));
  auto tween = engine::Tween::To([this] { return shownWin_; },
                                 [this, text](int64_t v) {
                                   shownWin_ = v;
                                   text->SetText(CurrencyFormatter::FormatCurrency(v));
                                 },
                                 to, seconds)
                   ->SetEase(engine::Ease::Linear)
                   ->SetTarget(text)
                   ->SetLink(this);
  if (done) tween->OnComplete(std::move(done));
}

void ControlPanelView::ShowTotalWinAmount(int64_t total) {
  if (totalWinText) totalWinText->Owner()->SetActive(true);
  // The total is the end value, not an addition. With 300 on show and a total of 450, free spins
  // count from 300 to 450, while a normal spin counts from 0 to 450.
  const int64_t start = isFreeSpinMode ? ShownWin() : 0;
  if (total <= 0) {
    if (totalWinText) totalWinText->SetText("");
    return;
  }
  CountWinText(start, total, 1.0f, {});
}

void ControlPanelView::AddTotalWinAmount(int64_t winAmount, float duration,
                                         std::function<void()> OnCompleted) {
  const int64_t start = ShownWin();
  if (start + winAmount <= 0) {
    if (totalWinText) totalWinText->SetText("");
    return;
  }
  // Here the amount is added to what is shown: 300 on show plus a win of 150 counts from 300 to
  // 450.
  CountWinText(start, start + winAmount, duration, std::move(OnCompleted));
}

void ControlPanelView::OnClickInfoButton() {
  using GlobalConstants::SlotType;
  using GlobalConstants::UIViewType;
  // Each theme has its own rules view, so a new SlotType needs a case here; None opens nothing.
  switch (_gameType) {
    case SlotType::GrillKing:
      SlotServices::OpenView(UIViewType::GKTutorial);
      break;
    case SlotType::BrewHaul:
      SlotServices::OpenView(UIViewType::BHTutorial);
      break;
    case SlotType::FiestaParade:
      SlotServices::OpenView(UIViewType::FPTutorial);
      break;
    case SlotType::None:
      break;
  }
}

void ControlPanelView::PlayClickSound() {
  SlotAudio::PlayOneShot("UI sound source", "Spin Click");
}

// The auto-spin stop button is left alone, so a running series can still be stopped.
void ControlPanelView::DisableAllControlls() {
  Usable(spinButton, false);
  Usable(cyclePayButton, false);
  Usable(maxButton, false);
  Usable(infoButton, false);
}

void ControlPanelView::EnableAllControlls() {
  Usable(spinButton, true);
  Usable(cyclePayButton, true);
  Usable(maxButton, true);
  Usable(infoButton, true);
}

}  // namespace Game::SlotEngine
