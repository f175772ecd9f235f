#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// Plain text log lines. Output can be switched off (shipped builds) and redirected (tests).
class Log {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;

  // Writes one information line.
  static void Info(std::string_view line);
  // Writes one warning line.
  static void Warning(std::string_view line);
  // Writes one error line.
  static void Error(std::string_view line);

  // Turns all output on or off.
  static void SetEnabled(bool enabled);
  static bool IsEnabled();
  // Replaces where lines go (standard error by default); an empty sink restores the default.
  static void SetSink(Sink sink);

 private:
  static void Write(LogLevel level, std::string_view line);
};

}  // namespace engine
