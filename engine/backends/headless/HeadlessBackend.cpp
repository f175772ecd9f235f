/*
 * Drives Engine::Frame by hand with chosen frame lengths, so long waits need no wall-clock time.
 * The run and skip methods advance through Step, which moves the clock and then runs one frame.
 * Tap and PressKey add input around those frames.
 */
#include "engine/backends/headless/HeadlessBackend.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/PointerHandler.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace engine {

bool HeadlessBackend::Engine_QuitRequested() { return Engine::QuitRequested(); }

void HeadlessBackend::Step(double seconds) {
  const double dt = seconds < 0 ? frame_ : seconds;
  clock_ += dt;
  Engine::Frame(dt);
}

void HeadlessBackend::RunFor(double seconds) {
  // Ending a hair early keeps rounding from adding a sliver of a frame. With 0.01 s frames,
  // RunFor(0.025) steps 0.01, 0.01 and 0.005.
  const double end = Time::RealTime() + seconds - 1e-9;
  while (Time::RealTime() < end) Step(std::min(frame_, end + 1e-9 - Time::RealTime()));
}

bool HeadlessBackend::RunUntil(const std::function<bool()>& done, double limitSeconds) {
  const double end = Time::RealTime() + limitSeconds;
  while (!done()) {
    if (Time::RealTime() >= end) return false;
    Step();
  }
  return true;
}

bool HeadlessBackend::SkipToNextTimer() {
  const double scale = Time::TimeScale();
  double wait = -1;
  // Game timers count scaled time, so 3 game seconds at scale 2 are 1.5 real ones. At scale 0 they
  // cannot come due and are left out.
  if (auto game = Engine::NextGameTimerDue(); game && scale > 0)
    wait = std::max(0.0, (*game - Time::GameTime()) / scale);
  if (auto real = Engine::NextRealTimerDue()) {
    const double w = std::max(0.0, *real - Time::RealTime());
    wait = wait < 0 ? w : std::min(wait, w);
  }
  if (wait < 0) return false;
  // A timer already due gives a wait of 0; the small minimum still moves time forward.
  Step(std::max(wait, frame_ * 0.001));
  return true;
}

bool HeadlessBackend::FastForwardUntil(const std::function<bool()>& done, double limitSeconds) {
  const double end = Time::RealTime() + limitSeconds;
  while (!done()) {
    if (Time::RealTime() >= end) return false;
    Step();
    if (!done() && !SkipToNextTimer()) Step();
  }
  return true;
}

bool HeadlessBackend::Tap(std::string_view path) {
  SceneObject* target = Engine::Find(path);
  if (!target || !target->ActiveInHierarchy()) return false;
  if (auto* router = PointerRouter::Installed()) return router->TapObject(*target);
  const PointerEvent at{PointerPhase::Down, target->WorldPosition(), 0};
  // Without a router the handlers are called directly, and looked up again for each phase in case
  // an earlier one changed the components.
  for (auto* h : target->GetComponents<PointerHandler>()) h->OnPointerDown(at);
  for (auto* h : target->GetComponents<PointerHandler>()) h->OnPointerUp(at);
  for (auto* h : target->GetComponents<PointerHandler>()) h->OnPointerClick(at);
  return true;
}

void HeadlessBackend::PressKey(Key key) {
  Input::FeedKey(key, true);
  Step();
  // Released after the frame, so that frame runs with the key held.
  Input::FeedKey(key, false);
}

}  // namespace engine
