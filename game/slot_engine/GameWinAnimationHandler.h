#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/ui/UIEvent.h"
#include "game/frame/Singleton.h"
#include "game/math/WinTier.h"
#include "game/slot_engine/data/PayLineResult.h"

namespace engine {
class Animator;
class SceneObject;
class Text;
}  // namespace engine

namespace Game::SlotEngine {

// The full-screen win shows (five of a kind, big, mega, epic) with their coin counter.
class GameWinAnimationHandler : public Utility::Singleton<GameWinAnimationHandler> {
 public:
  engine::SceneObject* myCanvas = nullptr;  // off when idle
  engine::Animator* winAnimator = nullptr;
  engine::Text* wonCoinText = nullptr;
  std::function<void()> onWinAnimationCompleted;
  std::function<void()> onSkippingAnimation;

  static constexpr float kBigCounterSeconds = 11;
  static constexpr float kMegaCounterSeconds = 23;
  static constexpr float kEpicCounterSeconds = 26;

  void Play5OfKindAnimation(std::function<void()> onCompleted);
  void PlayBigWinAnimation(int32_t totalWonCoins, std::function<void()> onCompleted);
  void PlayBig_MegaWinAnimation(int32_t totalWonCoins, std::function<void()> onCompleted);
  void PlayBig_Mega_EpicWinAnimation(int32_t totalWonCoins, std::function<void()> onCompleted);
  // Cuts the running show short: the counter jumps to its end in 0.2 s, the show to 90 %.
  void SkipAnimation();
  // The show's last frame: layer off, then the completion action.
  void OnWinAnimationCompleted();
  void PlayBigWInSFX();
  void PlayMegaWInSFX();
  void PlayEpicWInSFX();
  void PlayFiveOfKindWInSFX();

  // The win-tier rule after a paid spin: the five-of-a-kind show first when `fiveOfKind`, then
  // the show of the total win's tier; `onDone` when the shows are over (at once without one).
  void PlayWinTierShows(bool fiveOfKind, int32_t totalWin, std::function<void()> onDone);
  // A result of exactly 5 symbols none of which is `wildCode`.
  template <class T>
  static bool HasFiveOfKind(const std::vector<PayLineResult<T>>& results, T wildCode);

  // Adds the four show states (with their sound and completion events) to `animator`, for
  // scenes whose show art has no animation of its own; `banner` is scaled in as the show.
  static void AddDefaultShows(engine::Animator* animator, const char* bannerPath);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void PlayShow(const char* state, int32_t totalWonCoins, float counterSeconds,
                std::function<void()> onCompleted);
  void StartCounter(int32_t to, float seconds);
  void ShowTier(int32_t totalWin, std::function<void()> onDone);

  int64_t counter_ = 0;
  engine::UIEvent<const std::string&>::Id eventListener_ = 0;
  engine::Animator* listenedAnimator_ = nullptr;
};

template <class T>
bool GameWinAnimationHandler::HasFiveOfKind(const std::vector<PayLineResult<T>>& results,
                                            T wildCode) {
  for (const auto& r : results) {
    if (r.paylineSymbols.size() != 5) continue;
    bool wild = false;
    for (T s : r.paylineSymbols) wild = wild || s == wildCode;
    if (!wild) return true;
  }
  return false;
}

}  // namespace Game::SlotEngine
