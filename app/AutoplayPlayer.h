#pragma once
#include <functional>
#include <string>
#include <vector>

#include "app/AutoplayScript.h"

namespace engine {
class Backend;
}

// Plays an autoplay script between frames: taps and drags go through the pointer router as a
// player's would, keys through Input, waits count frame time. When the script ends it takes the
// final screenshot if one was asked for and stops the app, or (with a window and no screenshot)
// leaves the app running.
class AutoplayPlayer {
 public:
  AutoplayPlayer(std::vector<AutoplayCommand> commands, engine::Backend& backend,
                 std::string finalScreenshot, bool stopAtEnd);

  // Runs before each frame; false when the app should stop.
  bool BeforeFrame();
  // Runs the script's `dev` lines (the developer panel's actions; absent without --dev). It
  // returns false with the reason when the action refuses.
  using DevCommands = std::function<bool(const std::string& line, std::string& error)>;
  void SetDevCommands(DevCommands run) { dev_ = std::move(run); }
  // The exit status: 0, or non-zero after a failed command or screenshot.
  int ExitCode() const { return exit_code_; }

 private:
  // Runs commands until one needs a frame to pass; false when the app should stop.
  bool Step();
  void Pointer(engine::PointerPhase phase, engine::Vec2 at);
  bool Fail(const AutoplayCommand& c, const std::string& why);

  std::vector<AutoplayCommand> commands_;
  engine::Backend& backend_;
  std::string final_screenshot_;
  DevCommands dev_;
  bool stop_at_end_;
  size_t next_ = 0;
  bool started_ = false;  // the current command is under way
  double since_ = 0;      // real time the current command started
  engine::Key held_ = engine::Key::Unknown;
  long frames_ = 0;
  bool ended_ = false;
  int exit_code_ = 0;
};
