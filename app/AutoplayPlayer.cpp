/*
 * Works through the command list a frame at a time. BeforeFrame lets go of a held key, then Step
 * runs commands from next_ on until one needs a frame to pass. A command that lasts several frames
 * keeps its start in started_ and since_, which are renewed for the next command. A failed command
 * stops the run with exit status 3, a failed closing screenshot with 1.
 */
#include "app/AutoplayPlayer.h"

#include <signal.h>
#include <unistd.h>

#include <cstdio>

#include "engine/core/Backend.h"
#include "engine/core/Engine.h"
#include "engine/core/PointerHandler.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

using engine::PointerPhase;
using Kind = AutoplayCommand::Kind;

// The backend is kept by reference, so it must outlive the player.
AutoplayPlayer::AutoplayPlayer(std::vector<AutoplayCommand> commands, engine::Backend& backend,
                               std::string finalScreenshot, bool stopAtEnd)
    : commands_(std::move(commands)),
      backend_(backend),
      final_screenshot_(std::move(finalScreenshot)),
      stop_at_end_(stopAtEnd) {}

// Input gets the event even when no router is installed; with one, both see the same event.
void AutoplayPlayer::Pointer(PointerPhase phase, engine::Vec2 at) {
  const engine::PointerEvent e{phase, at, 0};
  engine::Input::FeedPointer(e);
  if (auto* router = engine::PointerRouter::Installed()) router->Dispatch(e);
}

bool AutoplayPlayer::Fail(const AutoplayCommand& c, const std::string& why) {
  std::fprintf(stderr, "lumora-mini: autoplay line %d: %s\n", c.line, why.c_str());
  exit_code_ = 3;
  return false;
}

bool AutoplayPlayer::BeforeFrame() {
  // The release comes before Step, so a press in this frame can take over held_ without losing the
  // key still down.
  if (held_ != engine::Key::Unknown) {
    engine::Input::FeedKey(held_, false);  // a press lasts one frame
    held_ = engine::Key::Unknown;
  }
  const bool go = ended_ ? true : Step();
  ++frames_;
  return go;
}

bool AutoplayPlayer::Step() {
  const double now = engine::Time::RealTime();
  while (next_ < commands_.size()) {
    const AutoplayCommand& c = commands_[next_];
    // `now` is read once per Step, so elapsed is exactly 0 the first time a command is seen. Drag
    // relies on this to send its Down.
    if (!started_) {
      started_ = true;
      since_ = now;
    }
    const double elapsed = now - since_;
    bool done = true;       // move on to the next command
    bool needFrame = true;  // let a frame run before the next one
    switch (c.kind) {
      case Kind::Wait:
        // The small margin absorbs rounding in the subtraction. A finished wait needs no frame, so
        // the next command starts at once.
        done = elapsed + 1e-9 >= c.seconds;
        needFrame = !done;
        break;
      case Kind::TapPath:
      case Kind::TapIfShown: {
        engine::SceneObject* target = engine::Engine::Find(c.text);
        if (!target || !target->ActiveInHierarchy()) {
          // A missing object counts as done here, though a frame still passes.
          if (c.kind == Kind::TapIfShown) break;
          return Fail(c, "no active object " + c.text);
        }
        bool landed = true;
        if (auto* router = engine::PointerRouter::Installed()) {
          landed = router->TapObject(*target);
        } else {
          const engine::PointerEvent at{PointerPhase::Down, target->WorldPosition(), 0};
          for (auto* h : target->GetComponents<engine::PointerHandler>()) h->OnPointerClick(at);
        }
        // A covered target is reported but does not fail the script.
        if (!landed)
          std::fprintf(stderr, "lumora-mini: autoplay line %d: something covers %s\n", c.line,
                       c.text.c_str());
        break;
      }
      case Kind::TapPoint:
        Pointer(PointerPhase::Down, c.from);
        Pointer(PointerPhase::Up, c.from);
        break;
      case Kind::Press:
        engine::Input::FeedKey(c.key, true);
        held_ = c.key;
        break;
      case Kind::Drag: {
        if (elapsed == 0) {
          Pointer(PointerPhase::Down, c.from);
          done = false;
          break;
        }
        // A 0.3 s drag seen at 0.15 s has t = 0.5 and moves to the midpoint. The cap at 1 makes
        // the last Move land exactly on c.to, with the Up following in the same frame.
        const float t = static_cast<float>(std::min(1.0, elapsed / c.seconds));
        Pointer(PointerPhase::Move, c.from + (c.to - c.from) * t);
        done = t >= 1;
        if (done) Pointer(PointerPhase::Up, c.to);
        break;
      }
      case Kind::WaitFor: {
        engine::SceneObject* target = engine::Engine::Find(c.text);
        done = target && target->ActiveInHierarchy();
        // The object is looked up first, so one that shows up on a late frame still passes.
        if (!done && elapsed > c.seconds) return Fail(c, c.text + " did not appear");
        needFrame = !done;
        break;
      }
      case Kind::Screenshot:
        if (frames_ == 0) {  // nothing drawn yet
          done = false;
          break;
        }
        if (!backend_.SaveScreenshot(c.text)) return Fail(c, "cannot save " + c.text);
        needFrame = false;
        break;
      case Kind::Dev: {
        if (!dev_) return Fail(c, "dev lines need --dev");
        std::string error;
        if (!dev_(c.text, error)) return Fail(c, "dev " + c.text + ": " + error);
        break;
      }
      case Kind::Quit:
        ended_ = true;
        return false;
      case Kind::Crash:
        // A power cut: no destructor, no flush, no save.
        std::fflush(stderr);
        ::kill(::getpid(), SIGKILL);
        break;
    }
    if (done) {
      ++next_;
      started_ = false;
    }
    if (needFrame || !done) return true;
  }
  // The script is over.
  if (frames_ < 2) return true;  // at least one frame drawn before the final picture
  ended_ = true;
  if (!final_screenshot_.empty()) {
    if (!backend_.SaveScreenshot(final_screenshot_)) {
      std::fprintf(stderr, "lumora-mini: cannot save the screenshot %s\n",
                   final_screenshot_.c_str());
      exit_code_ = 1;
    }
    return false;
  }
  return !stop_at_end_;
}
