#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Input.h"
#include "engine/core/Vec2.h"

// One step of an autoplay script.
struct AutoplayCommand {
  enum class Kind {
    Wait,
    TapPath,
    TapIfShown,
    TapPoint,
    Press,
    Drag,
    WaitFor,
    Screenshot,
    Dev,
    Quit,
    Crash
  };
  Kind kind = Kind::Wait;
  int line = 0;
  std::string text;  // object path, file path or developer action
  engine::Vec2 from, to;
  double seconds = 0;
  engine::Key key = engine::Key::Unknown;
};

// Reads autoplay scripts (format in README.md): one command a line, '#' starts a comment.
class AutoplayScript {
 public:
  // The commands of `source`; nothing, with `error` naming the line, when a line is wrong.
  static std::optional<std::vector<AutoplayCommand>> Parse(const std::string& source,
                                                           std::string& error);
  // Reads and parses the file at `path`.
  static std::optional<std::vector<AutoplayCommand>> Load(const std::string& path,
                                                          std::string& error);
  // The key called `name` (Escape, Space, Enter, A..Z, 0..9, F1..F12, Left, ...), any case.
  static engine::Key KeyNamed(std::string name);
};
