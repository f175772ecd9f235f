/*
 * Runs frames one after another on a backend and holds the pacing settings in one shared state.
 * Each pass polls input, works out the step, runs the engine, renders and then waits. Settings are
 * read from the shared state in every pass, so changes made during a frame apply to that frame's
 * wait.
 */
#include "engine/ui/AppLoop.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/core/Backend.h"
#include "engine/core/Engine.h"

namespace engine {
namespace {

struct State {
  Backend* current = nullptr;
  int cap = 60;
  std::function<void()> pacer;
  bool vsync = false;
  std::function<void(bool)> vsyncSwitch;
};

// Built on first use, so settings can be made before any loop runs.
State& S() {
  static State s;
  return s;
}

double SystemNow() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

long AppLoop::Run(Backend& backend, const Options& options) {
  State& s = S();
  s.current = &backend;
  long frames = 0;
  double last = backend.Now();
  double deadline = last;  // end of the current frame on the cap's schedule
  while (true) {
    if (options.beforeFrame && !options.beforeFrame()) break;
    if (!backend.PollEvents()) break;
    double dt = options.fixedStep;
    if (dt <= 0) {
      const double now = backend.Now();
      // A clock that steps back gives 0, and a long stall gives at most maxStep.
      dt = std::clamp(now - last, 0.0, options.maxStep);
      last = now;
    }
    Engine::Frame(dt);
    backend.Render();
    ++frames;
    if (Engine::QuitRequested()) break;
    if (s.pacer) {
      s.pacer();
    } else if (s.cap > 0 && s.cap < 9999) {
      // Adding to the old deadline lets a late frame shorten the next wait. At a cap of 50 a frame
      // lasts 20 ms: after 15 ms of work the loop sleeps 4 ms and spins for the last one.
      deadline += 1.0 / s.cap;
      const double now = backend.Now();
      if (deadline < now - 0.25) deadline = now;  // far behind: restart the schedule
      const double wait = deadline - now;
      if (wait > 0.002) backend.Sleep(wait - 0.001);
      // Fixed-step runs skip the spin, so a clock that stands still cannot hang them.
      while (backend.Now() < deadline && options.fixedStep <= 0) {
      }
    }
  }
  s.current = nullptr;
  return frames;
}

Backend* AppLoop::Current() {
  return S().current;
}

void AppLoop::SetFrameRateCap(int fps) {
  S().cap = std::max(0, fps);
}
int AppLoop::FrameRateCap() {
  return S().cap;
}
void AppLoop::SetFramePacer(std::function<void()> pacer) {
  S().pacer = std::move(pacer);
}

void AppLoop::SetVSync(bool on) {
  S().vsync = on;
  // The value is kept even with no switch installed; SetVSyncSwitch does not apply it by itself.
  if (S().vsyncSwitch) S().vsyncSwitch(on);
}
bool AppLoop::VSync() {
  return S().vsync;
}
void AppLoop::SetVSyncSwitch(std::function<void(bool)> apply) {
  S().vsyncSwitch = std::move(apply);
}

double AppLoop::Now() {
  return S().current ? S().current->Now() : SystemNow();
}

void AppLoop::Sleep(double seconds) {
  if (seconds <= 0) return;
  if (S().current) {
    S().current->Sleep(seconds);
  } else {
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
  }
}

}  // namespace engine
