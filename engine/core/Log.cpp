/*
 * Every line passes through Write, which drops it when output is off and otherwise hands it to the
 * sink or, with none set, to stderr with a level prefix.
 */
#include "engine/core/Log.h"

#include <atomic>
#include <cstdio>
#include <mutex>

namespace engine {
namespace {
std::atomic<bool> g_enabled{true};
std::mutex g_mutex;
Log::Sink& SinkRef() {
  static Log::Sink sink;
  return sink;
}
}  // namespace

void Log::Info(std::string_view line) { Write(LogLevel::Info, line); }
void Log::Warning(std::string_view line) { Write(LogLevel::Warning, line); }
void Log::Error(std::string_view line) { Write(LogLevel::Error, line); }

void Log::SetEnabled(bool enabled) { g_enabled = enabled; }
bool Log::IsEnabled() { return g_enabled; }

void Log::SetSink(Sink sink) {
  std::lock_guard lock(g_mutex);
  SinkRef() = std::move(sink);
}

void Log::Write(LogLevel level, std::string_view line) {
  if (!g_enabled) return;
  std::lock_guard lock(g_mutex);
  if (SinkRef()) {
    // Runs with the mutex held, so lines from several threads arrive one at a time. The mutex is
    // not recursive: a sink must not log or call SetSink.
    SinkRef()(level, line);
    return;
  }
  const char* prefix = level == LogLevel::Error ? "error: " : level == LogLevel::Warning ? "warning: " : "";
  std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(line.size()), line.data());
}

}  // namespace engine
