#pragma once
#include <cstdint>

namespace engine {

// The frame clock. Game time is scaled by the time scale; real time is not. Values change only
// between frames, so every reader in a frame sees the same figures.
class Time {
 public:
  // Scaled seconds of the current frame.
  static float DeltaTime();
  // Unscaled seconds of the current frame.
  static float UnscaledDeltaTime();
  // Scaled seconds since start.
  static double GameTime();
  // Unscaled seconds since start.
  static double RealTime();
  // Multiplier applied to game time; 0 pauses it.
  static float TimeScale();
  static void SetTimeScale(float scale);
  // Length of one fixed step in game seconds (default 0.02).
  static float FixedDeltaTime();
  static void SetFixedDeltaTime(float seconds);
  // Frames completed since start.
  static uint64_t FrameCount();

  // Advances the clock by one frame of `realSeconds`; called by the engine's frame loop.
  static void Advance(double realSeconds);
  // Back to zero with scale 1 (engine reset).
  static void Reset();
  // Counts a finished frame.
  static void EndFrame();
};

}  // namespace engine
