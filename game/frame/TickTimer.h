#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace Game::Utility {

// Pausable tick source: a one-second tick and a per-frame tick that both stop while the
// connection is reported lost, and a tick at every fixed step that never stops.
class TickTimer : public engine::Component {
 public:
  // Raised at most once a frame, each time another MAX_TIMER_TICK seconds have gathered.
  static inline engine::Event<> OnTick;
  // Raised every frame while not paused.
  static inline engine::Event<> OnUpdateTick;
  // Raised at every fixed step, paused or not.
  static inline engine::Event<> OnFixedUpdateTick;

  // Tick length in seconds.
  static constexpr float MAX_TIMER_TICK = 1.0f;

  // Seconds gathered towards the next OnTick.
  float tickTimer = 0;
  // True while the connection is reported lost.
  bool pauseGame = false;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate() override;
  void OnFixedUpdate() override;

 private:
  void OnInternetConnectionStatusChanged(bool connected);
};

}  // namespace Game::Utility
