#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Backend.h"
#include "engine/core/Input.h"

namespace engine {

class SceneObject;

// Runs the engine's frame loop without a window, on a deterministic clock. Tests and servers
// drive it frame by frame:
//
//   HeadlessBackend app;            // 60 frames a second
//   app.RunFor(2.0);                // two seconds of frames
//   app.Tap("Canvas/SpinButton");   // a tap on an object by path
//   app.RunUntil([&] { return done; }, 10.0);
class HeadlessBackend : public Backend {
 public:
  explicit HeadlessBackend(double frameSeconds = 1.0 / 60.0) : frame_(frameSeconds) {}

  std::string Name() const override { return "headless"; }
  bool PollEvents() override { return !Engine_QuitRequested(); }
  void Render() override {}
  double Now() override { return clock_; }
  // Sleeping advances the fake clock instead of blocking.
  void Sleep(double seconds) override {
    if (seconds > 0) clock_ += seconds;
  }
  bool SaveScreenshot(const std::string&) override { return false; }

  // Runs one frame of `seconds` (the fixed frame length when negative).
  void Step(double seconds = -1);
  // Runs frames until `seconds` of real time have passed.
  void RunFor(double seconds);
  // Runs frames until `done` holds or `limitSeconds` pass; true when it held.
  bool RunUntil(const std::function<bool()>& done, double limitSeconds);
  // Jumps to the next pending timer (routine wait or delayed call) in one frame, so long waits
  // cost no frames; false when nothing is pending.
  bool SkipToNextTimer();
  // Like RunUntil, but skipping straight to each next timer whenever nothing else moves.
  bool FastForwardUntil(const std::function<bool()>& done, double limitSeconds);

  // Sends a tap (down, up, click) to the pointer handlers of the object at `path`; false when
  // there is no such active object.
  bool Tap(std::string_view path);
  // Presses and releases a key in the next frame.
  void PressKey(Key key);

  double FrameSeconds() const { return frame_; }
  void SetFrameSeconds(double seconds) { frame_ = seconds; }

 private:
  static bool Engine_QuitRequested();
  double frame_;
  double clock_ = 0;
};

}  // namespace engine
