#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"

namespace engine {

// A fresh engine and an empty data folder of its own for every test; log lines are kept.
class DataDirFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Reset();
    std::string pattern =
        (std::filesystem::temp_directory_path() / "lumora-platform-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    Platform::SetDataDir(root_ / "data");
    Log::SetSink([this](LogLevel level, std::string_view line) {
      std::lock_guard lock(logMutex_);
      log_.push_back({level, std::string(line)});
    });
  }

  void TearDown() override {
    Engine::Reset();
    Log::SetSink({});
    Platform::SetDataDir({});
    std::filesystem::remove_all(root_);
  }

  // Lines logged at `level` so far.
  std::vector<std::string> Lines(LogLevel level) {
    std::lock_guard lock(logMutex_);
    std::vector<std::string> out;
    for (auto& [l, text] : log_)
      if (l == level) out.push_back(text);
    return out;
  }

  std::filesystem::path root_;  // removed after the test; the data folder is root_/data

 private:
  std::mutex logMutex_;
  std::vector<std::pair<LogLevel, std::string>> log_;
};

}  // namespace engine
