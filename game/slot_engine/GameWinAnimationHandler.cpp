/*
 * Plays the full-screen win shows one after another and reports when they are over.
 * PlayWinTierShows is the usual entry: it may run the five-of-a-kind show, then ShowTier picks a
 * show by the amount won. Each show goes through PlayShow, which starts the counter and the
 * animator state and stores one completion and one skip action. The animator's clip events drive
 * the rest: they trigger the sounds, and the final one hides the layer and runs the completion
 * action, which may start the next show.
 */
#include "game/slot_engine/GameWinAnimationHandler.h"

#include <memory>

#include "engine/core/SceneObject.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/AnimationClip.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Assets.h"
#include "engine/ui/Text.h"
#include "game/slot_engine/AnimationConst.h"
#include "game/slot_engine/SlotAudio.h"
#include "game/slot_engine/SlotServices.h"
#include "game/ui/CurrencyFormatter.h"

namespace Game::SlotEngine {

namespace {
constexpr const char* kShowSound = "Big Win Sound source";
constexpr const char* kCompletedEvent = "OnWinAnimationCompleted";
}  // namespace

void GameWinAnimationHandler::OnEnable() {
  if (!winAnimator) return;
  // The animator listened to is remembered apart from winAnimator, so OnDisable removes the
  // listener from the right object even if winAnimator has been reassigned.
  listenedAnimator_ = winAnimator;
  engine::Ptr<GameWinAnimationHandler> self(this);
  eventListener_ = winAnimator->OnEvent().AddListener([self](const std::string& name) {
    // The listener belongs to the animator and may outlive this handler, hence the check through
    // Ptr. The names must match the events in the clips, such as those AddDefaultShows adds; other
    // names are ignored.
    if (!self) return;
    if (name == kCompletedEvent) self->OnWinAnimationCompleted();
    if (name == "PlayBigWInSFX") self->PlayBigWInSFX();
    if (name == "PlayMegaWInSFX") self->PlayMegaWInSFX();
    if (name == "PlayEpicWInSFX") self->PlayEpicWInSFX();
    if (name == "PlayFiveOfKindWInSFX") self->PlayFiveOfKindWInSFX();
  });
}

void GameWinAnimationHandler::OnDisable() {
  if (listenedAnimator_) listenedAnimator_->OnEvent().RemoveListener(eventListener_);
  listenedAnimator_ = nullptr;
  // A show cut off by disabling never reports completion: its action is dropped without being
  // called.
  onWinAnimationCompleted = {};
}

void GameWinAnimationHandler::OnDestroy() {
  onWinAnimationCompleted = {};
}

// Counts the text from 0 to the given amount at a steady rate. The running value is kept in
// counter_, so two counters must not run together; SkipAnimation kills the old one before it
// starts another.
void GameWinAnimationHandler::StartCounter(int32_t to, float seconds) {
  counter_ = 0;
  engine::Text* text = wonCoinText;
  if (text) text->SetText(Utility::CurrencyFormatter::FormatCurrency(0));
  engine::Tween::To([this] { return counter_; },
                    [this, text](int64_t v) {
                      counter_ = v;
                      if (text) text->SetText(Utility::CurrencyFormatter::FormatCurrency(v));
                    },
                    static_cast<int64_t>(to), seconds)
      ->SetEase(engine::Ease::Linear)
      ->SetLink(this);
}

// Common start of every show. A counterSeconds of 0 leaves the counter and its text untouched, as
// the five-of-a-kind show does. A show started while another is pending replaces that one's
// completion action without calling it.
void GameWinAnimationHandler::PlayShow(const char* state, int32_t totalWonCoins,
                                       float counterSeconds, std::function<void()> onCompleted) {
  if (counterSeconds > 0) StartCounter(totalWonCoins, counterSeconds);
  if (myCanvas) myCanvas->SetActive(true);
  if (winAnimator) winAnimator->Play(state);
  onWinAnimationCompleted = std::move(onCompleted);
  const std::string name = state;
  // The state name is copied into the action because the action outlives this call. Skipping
  // restarts the count from 0 but squeezes it into 0.2 s. A default big win lasts 12.5 s, so
  // jumping to 90 % lands at 11.25 s and leaves 1.25 s for the count and the completion event.
  onSkippingAnimation = [this, name, totalWonCoins, counterSeconds] {
    if (winAnimator) winAnimator->Play(name, 0.9f);
    if (counterSeconds > 0) StartCounter(totalWonCoins, 0.2f);
  };
}

void GameWinAnimationHandler::Play5OfKindAnimation(std::function<void()> onCompleted) {
  PlayShow(AnimationConst::FIVE_OF_KIND, 0, 0, std::move(onCompleted));
}

void GameWinAnimationHandler::PlayBigWinAnimation(int32_t totalWonCoins,
                                                  std::function<void()> onCompleted) {
  PlayShow(AnimationConst::BIG_WIN, totalWonCoins, kBigCounterSeconds, std::move(onCompleted));
}

void GameWinAnimationHandler::PlayBig_MegaWinAnimation(int32_t totalWonCoins,
                                                       std::function<void()> onCompleted) {
  PlayShow(AnimationConst::BIG_MEGA_WIN, totalWonCoins, kMegaCounterSeconds,
           std::move(onCompleted));
}

void GameWinAnimationHandler::PlayBig_Mega_EpicWinAnimation(int32_t totalWonCoins,
                                                            std::function<void()> onCompleted) {
  PlayShow(AnimationConst::BIG_MEGA_EPIC_WIN, totalWonCoins, kEpicCounterSeconds,
           std::move(onCompleted));
}

void GameWinAnimationHandler::SkipAnimation() {
  // This must come before the skip action, which starts the short counter tween; in the other
  // order the new counter would be killed too. It ends every running tween, not only those of the
  // show.
  engine::Tweens::KillAll();
  if (onSkippingAnimation) {
    // Taking the action out first makes it work once per show: a second skip finds nothing to run
    // and only repeats the sound fade.
    const auto skip = std::move(onSkippingAnimation);
    onSkippingAnimation = {};
    skip();
  }
  SlotAudio::FadeOutAndStop(kShowSound, 1.0f);
}

void GameWinAnimationHandler::OnWinAnimationCompleted() {
  if (myCanvas) myCanvas->SetActive(false);
  onSkippingAnimation = {};
  if (onWinAnimationCompleted) {
    // The action is moved out and the member cleared before the call, because the action may start
    // the next show. After five of a kind it calls ShowTier, which stores a new completion action
    // here; clearing afterwards would wipe that one.
    const auto done = std::move(onWinAnimationCompleted);
    onWinAnimationCompleted = {};
    done();
  }
}

void GameWinAnimationHandler::PlayBigWInSFX() {
  SlotAudio::PlayOneShot(kShowSound, "Big Win");
}
void GameWinAnimationHandler::PlayMegaWInSFX() {
  SlotAudio::PlayOneShot(kShowSound, "Mega Win");
}
void GameWinAnimationHandler::PlayEpicWInSFX() {
  SlotAudio::PlayOneShot(kShowSound, "Epic Win");
}
void GameWinAnimationHandler::PlayFiveOfKindWInSFX() {
  SlotAudio::PlayOneShot(kShowSound, "FiveOfKind");
}

void GameWinAnimationHandler::PlayWinTierShows(bool fiveOfKind, int32_t totalWin,
                                               std::function<void()> onDone) {
  if (!fiveOfKind) {
    ShowTier(totalWin, std::move(onDone));
    return;
  }
  SlotAudio::FadeVolume("BG music source", 0.1f, 0.2f);
  engine::Ptr<GameWinAnimationHandler> self(this);
  // The lambda is mutable so that onDone can be moved on to ShowTier. If the handler is gone when
  // the first show ends, onDone is not called.
  Play5OfKindAnimation([self, totalWin, onDone = std::move(onDone)]() mutable {
    if (self) self->ShowTier(totalWin, std::move(onDone));
  });
}

// Chooses the show for the win's tier and counts it towards that tier's achievement. Without a
// tier, onDone runs before this returns, so callers must be ready for an immediate call.
void GameWinAnimationHandler::ShowTier(int32_t totalWin, std::function<void()> onDone) {
  using Game::Math::WinTier;
  const WinTier tier = Game::Math::WinTierFor(totalWin);
  if (tier == WinTier::None) {
    if (onDone) onDone();
    return;
  }
  SlotAudio::FadeVolume("BG music source", 0.1f, 0.2f);
  switch (tier) {
    case WinTier::Epic:
      SlotServices::UpdateAchievement("Epic_Win_Specialist", 1);
      PlayBig_Mega_EpicWinAnimation(totalWin, std::move(onDone));
      break;
    case WinTier::Mega:
      SlotServices::UpdateAchievement("Mega_Win_Master", 1);
      PlayBig_MegaWinAnimation(totalWin, std::move(onDone));
      break;
    // None was handled above and Epic and Mega have their own cases, so what remains is treated as
    // a big win.
    default:
      SlotServices::UpdateAchievement("Big_Win_Enthusiast", 1);
      PlayBigWinAnimation(totalWin, std::move(onDone));
      break;
  }
}

void GameWinAnimationHandler::AddDefaultShows(engine::Animator* animator, const char* bannerPath) {
  using engine::AnimProperty;
  using engine::Ease;
  struct Show {
    const char* state;
    float length;
    const char* sound;
    const char* banner;  // sprite shown by the banner in this show
  };
  // The counted shows last 1.5 s longer than their counters, so the final amount stands still
  // before the layer closes: 11 + 1.5 = 12.5 s for a big win, 24.5 s for mega and 27.5 s for epic.
  const Show shows[] = {
      {AnimationConst::FIVE_OF_KIND, 3.0f, "PlayFiveOfKindWInSFX", "win/five_of_a_kind"},
      {AnimationConst::BIG_WIN, kBigCounterSeconds + 1.5f, "PlayBigWInSFX", "win/big_win"},
      {AnimationConst::BIG_MEGA_WIN, kMegaCounterSeconds + 1.5f, "PlayMegaWInSFX", "win/mega_win"},
      {AnimationConst::BIG_MEGA_EPIC_WIN, kEpicCounterSeconds + 1.5f, "PlayEpicWInSFX",
       "win/epic_win"},
  };
  animator->AddState(AnimationConst::IDLE, std::make_shared<engine::AnimationClip>("Idle", 1.0f));
  for (const Show& s : shows) {
    auto clip = std::make_shared<engine::AnimationClip>(s.state, s.length);
    // The banner pops from 0.2 to 1.1 and settles at full size by 0.7 s. The completion event sits
    // at the very end of the clip; without it the layer would stay on and onCompleted would never
    // run.
    clip->AddTrack(bannerPath, AnimProperty::Scale,
                   {{0, 0.2f}, {0.45f, 1.1f, Ease::OutBack}, {0.7f, 1.0f}, {s.length, 1.0f}})
        .AddEvent(0.3f, s.sound)
        .AddEvent(s.length, kCompletedEvent);
    // When the sprite is missing the banner keeps its present image and the show still runs with
    // its timing and events.
    if (engine::Assets::HasSprite(s.banner)) {
      clip->AddSpriteTrack(bannerPath, {engine::Assets::LoadSprite(s.banner)}, {{0, 0}});
    }
    animator->AddState(s.state, clip);
  }
}

}  // namespace Game::SlotEngine
