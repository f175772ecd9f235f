#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Vec2.h"
#include "game/math/BeerMeter.h"
#include "game/slot_engine/data/BHFreeSpinVsJackpotScriptable.h"

namespace engine {
class Image;
class SceneObject;
class Text;
}  // namespace engine

namespace Game::BH {

// The beer meter of BrewHaul's free spins: free spins left, wilds collected, the level, one
// display per tier with its jackpot, and the particles that bring each special symbol's effect
// from its cell. The numbers are Game::Math::BeerMeter's; this component shows them.
class JackpotTubeController : public engine::Component {
 public:
  // Scene references.
  SlotEngine::BHFreeSpinVsJackpotScriptable _bhFreeSpinVsJackpotScriptable;
  engine::Image* overLay = nullptr;
  engine::Image* tubeFillTransform = nullptr;  // the beer: a vertical fill
  float tubeFillStartYPosition = 0;            // fill of an empty meter
  float tubeFillEndYPosition = 1;              // fill of a full meter
  float fillSpeed = 1;                         // not read
  std::vector<engine::SceneObject*> wildCountParents;
  std::vector<engine::SceneObject*> multiplierParents;
  engine::Text* wildCountText = nullptr;  // wilds collected
  engine::Text* freeSpinCountText = nullptr;
  engine::Text* levelText = nullptr;
  engine::SceneObject* wildCounter = nullptr;  // particle destinations, with their rings
  engine::SceneObject* freeSpinCounter = nullptr;
  engine::SceneObject* levelDisplay = nullptr;
  engine::SceneObject* levelGlow = nullptr;
  engine::SceneObject* particleParent = nullptr;  // where particles fly (the canvas)
  engine::Vec2 worldCentre{960, 540};             // where the meter goes to pay

  // Found under the displays when created.
  std::vector<engine::Text*> wildCountTexts;
  std::vector<engine::Text*> multiplierTexts;
  std::vector<engine::SceneObject*> multiplierGlowAnimators;
  std::vector<engine::Vec2> multiplierParentScales;

  // A special symbol's effect has arrived at the meter.
  static inline engine::Event<int32_t> OnParticleAnimationCompleted;
  static inline engine::Event<> OnEmptyTubeAnimationStarted;
  static inline engine::Event<> OnEmptyTubeAnimationFinished;

  // Seconds of flight per world unit (100 design pixels) of a wild's or a spin's particle.
  static constexpr float kFlightSecondsPerUnit = 0.075f;
  static constexpr float kPixelsPerUnit = 100;

  // Resets the meter, fixes the run's total bet, shows the tiers and the meter.
  void Show(int64_t totalCoins);
  // Empty meter: 10 free spins, level 1, no wild, no tier, base multipliers.
  void Reset();
  // Shows the meter of a run in play as `state` left it (fill, wild count, tier glow, level,
  // jackpots, spins) without replaying its effects. Throws std::invalid_argument, changing
  // nothing, for a state no run reaches.
  void Restore(const Game::Math::BeerMeter::State& state);
  // Writes each tier's wild count and jackpot, and the level.
  void Init();
  void Hide();

  // A WILD's, LEVEL_UP's and _1_SPIN's effect, flying from `position` (world).
  void AddWildCount(engine::Vec2 position);
  void LevelUp(engine::Vec2 position);
  void SpinCountUpdateEffect(engine::Vec2 position);

  // A free spin starts.
  void UseFreeSpin();
  int32_t FreeSpinLeftCount() const;
  // The meter's pay: the reached tier's multiplier x the total bet, 0 with none.
  int64_t GetCurrentGainedGC() const;
  // Pays out: the meter comes to the centre and drains; `onMovementCompleted` when it has
  // arrived, `onComplete` when drained (at once with no tier reached).
  void EmptyTube(std::function<void()> onMovementCompleted, std::function<void()> onComplete);

  const Game::Math::BeerMeter* Meter() const { return meter_ ? &*meter_ : nullptr; }
  int32_t CurrentGlowIndex() const { return _currentGlowIndex; }
  bool IsBeerFillingSoundPlaying() const { return _isBeerFillingSoundPlaying; }
  int32_t ParticlesInFlight() const { return particlesInFlight_; }

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  Game::Math::BeerMeter& EnsureMeter();
  void ShowFreeSpins();
  void Fly(const char* sprite, engine::Vec2 from, engine::SceneObject* to, float seconds,
           std::function<void()> onArrived);
  void Ring(engine::SceneObject* counter);
  void Pulse(int tier, std::function<void()> onDone = {});
  // The displays of an empty meter at its place (the numbers are the meter's).
  void ResetDisplays();
  // The beer's height for `count` wilds.
  float FillHeight(int32_t count);
  void FillTo(int32_t count);
  void ReachTier(int tier);
  // The tier's glow loops; the lower tiers' stop.
  void GlowTier(int tier);
  void RaiseTier(int tier);
  void SetTierAmount(int tier, int64_t amount);
  void CountTier(int tier, int64_t from, int64_t to, float seconds, std::function<void()> onDone);

  std::optional<Game::Math::BeerMeter> meter_;
  std::vector<int64_t> shownAmounts_;
  int32_t _currentGlowIndex = -1;
  engine::Vec2 _originalPosition{};
  bool _isBeerFillingSoundPlaying = false;
  int32_t particlesInFlight_ = 0;
};

}  // namespace Game::BH
