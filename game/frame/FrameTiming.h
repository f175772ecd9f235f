#pragma once

namespace Game::Utility {

// What the frame pacer needs of the platform: a monotonic clock, a sleep, and the display's
// frame-timing switches. The app passes a real one; tests pass a scripted one.
class FrameTiming {
 public:
  virtual ~FrameTiming() = default;
  // Monotonic seconds since an arbitrary start.
  virtual double Now() = 0;
  // Blocks the calling thread for about `milliseconds`.
  virtual void SleepMilliseconds(int milliseconds) = 0;
  // Switches waiting for the display's vertical sync on or off.
  virtual void SetVSyncEnabled(bool enabled) = 0;
  // Caps the engine loop at `framesPerSecond`.
  virtual void SetFrameRateCap(int framesPerSecond) = 0;
};

}  // namespace Game::Utility
