#pragma once
#include <functional>

namespace engine {

class Backend;

// The main loop shared by every backend: read input, run a frame, draw, pace. Pacing is either
// the loop's own frame-rate cap (an absolute schedule: sleep, then spin for the last
// millisecond) or a pacer the game installs. Vertical sync is off unless switched on.
class AppLoop {
 public:
  struct Options {
    // Fixed seconds per frame (deterministic runs); 0 measures real time between frames.
    double fixedStep = 0;
    // Longest frame a measured step may report, so a stall does not jump the game ahead.
    double maxStep = 0.25;
    // Runs before every frame; returning false ends the loop (autoplay scripts).
    std::function<bool()> beforeFrame;
  };

  // Runs frames on `backend` until the window closes, Engine::Quit is called or beforeFrame
  // says stop. Returns the number of frames run.
  static long Run(Backend& backend, const Options& options);
  // The backend of the loop that is running, or null.
  static Backend* Current();

  // Caps the loop at `fps` frames a second; 0 or ≥ 9999 means no cap.
  static void SetFrameRateCap(int fps);
  static int FrameRateCap();
  // Runs after every drawn frame instead of the cap (the game's own frame pacer); empty: the cap.
  static void SetFramePacer(std::function<void()> pacer);
  // Switches waiting for vertical sync; backends install the switch.
  static void SetVSync(bool on);
  static bool VSync();
  static void SetVSyncSwitch(std::function<void(bool)> apply);
  // The running backend's clock and sleep (the system's when none runs).
  static double Now();
  static void Sleep(double seconds);
};

}  // namespace engine
