#pragma once
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "engine/platform/Platform.h"
#include "engine/platform/Preferences.h"

namespace lumora::test {

// An empty data folder for the running test, named after the test and the process so that tests
// run side by side never share one; the platform and the preferences are pointed at it.
inline std::filesystem::path FreshDataDir(std::string_view prefix) {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string(prefix) + info->test_suite_name() + "-" + info->name() + "-" +
                     std::to_string(::getpid());
  std::replace(name.begin(), name.end(), '/', '_');
  auto dir = std::filesystem::temp_directory_path() / name;
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  engine::Platform::SetDataDir(dir);
  engine::Preferences::Reload();
  return dir;
}

}  // namespace lumora::test
