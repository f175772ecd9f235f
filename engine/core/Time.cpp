/*
 * Holds one global clock behind static accessors. Advance sets the frame's deltas and adds to the
 * totals, while EndFrame separately raises the frame count that RoutineScheduler compares with
 * resume_frame. A new time scale takes effect at the next Advance.
 */
#include "engine/core/Time.h"

namespace engine {
namespace {
struct Clock {
  float delta = 0;
  float unscaledDelta = 0;
  double gameTime = 0;
  double realTime = 0;
  float scale = 1;
  float fixedStep = 0.02f;
  uint64_t frames = 0;
};
Clock g_clock;
}  // namespace

float Time::DeltaTime() { return g_clock.delta; }
float Time::UnscaledDeltaTime() { return g_clock.unscaledDelta; }
double Time::GameTime() { return g_clock.gameTime; }
double Time::RealTime() { return g_clock.realTime; }
float Time::TimeScale() { return g_clock.scale; }
void Time::SetTimeScale(float scale) { g_clock.scale = scale < 0 ? 0 : scale; }
float Time::FixedDeltaTime() { return g_clock.fixedStep; }
void Time::SetFixedDeltaTime(float seconds) {
  if (seconds > 0) g_clock.fixedStep = seconds;
}
uint64_t Time::FrameCount() { return g_clock.frames; }

void Time::Advance(double realSeconds) {
  if (realSeconds < 0) realSeconds = 0;
  g_clock.unscaledDelta = static_cast<float>(realSeconds);
  g_clock.delta = static_cast<float>(realSeconds * g_clock.scale);
  g_clock.realTime += realSeconds;
  // Adds the double product, not the float delta, which keeps that rounding out of the total; at
  // scale 0.5 a frame of 0.02 s adds 0.01.
  g_clock.gameTime += realSeconds * g_clock.scale;
}

void Time::Reset() { g_clock = Clock{}; }
void Time::EndFrame() { ++g_clock.frames; }

}  // namespace engine
