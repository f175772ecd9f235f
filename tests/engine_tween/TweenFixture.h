#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/backends/headless/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"

namespace engine::testing {

// 1/64 s is exact in binary, so play heads land exactly on quarter seconds.
inline constexpr double kStep = 1.0 / 64;

// A clean engine with a seeded Random and a headless app stepping fixed frames; log lines are
// kept in `logs` instead of being printed.
class TweenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Reset();
    Random::Seed(1234);
    Log::SetSink([this](LogLevel, std::string_view line) { logs.emplace_back(line); });
  }
  void TearDown() override {
    Engine::Reset();
    Log::SetSink({});
  }
  // Runs frames for `seconds` of real time.
  void Run(double seconds) { app.RunFor(seconds); }
  // Runs `n` frames.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) app.Step();
  }
  // A recorder callback: appends `what` to `events`.
  Tween::Callback Note(std::string what) {
    return [this, what] { events.push_back(what); };
  }
  // `events` with runs of the same entry folded into one.
  std::vector<std::string> Folded() const {
    std::vector<std::string> out;
    for (const auto& e : events)
      if (out.empty() || out.back() != e) out.push_back(e);
    return out;
  }

  HeadlessBackend app{kStep};
  std::vector<std::string> events;
  std::vector<std::string> logs;
};

// Getter and setter lambdas for a plain variable.
template <class T>
auto Get(T& v) {
  return [&v] { return v; };
}
template <class T>
auto Set(T& v) {
  return [&v](T x) { v = x; };
}

}  // namespace engine::testing
