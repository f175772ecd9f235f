/*
 * Checks how deployment settings are loaded from a JSON file and how Constants turns them into
 * links. Each test writes its own file in a temporary folder, loads it, then reads values through
 * Constants. The settings and the log sink are global, so the fixture captures log lines during a
 * test and restores both afterwards. Failed loads show up as errors, missing values as warnings.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/frame/constants/Constants.h"
#include "game/frame/constants/DeploymentSettings.h"

namespace Game::GlobalConstants {
namespace {

namespace fs = std::filesystem;

class DeploymentSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The running test's name is part of the folder name, so tests in this fixture do not share
    // files.
    dir = fs::temp_directory_path() /
          ("lumora-settings-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
           "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir);
    // Error lines go to one list and lines of any other level to the other. The sink captures this
    // fixture, so it must be removed before the fixture is destroyed.
    engine::Log::SetSink([this](engine::LogLevel level, std::string_view line) {
      (level == engine::LogLevel::Error ? errors : warnings).emplace_back(line);
    });
  }
  void TearDown() override {
    engine::Log::SetSink({});
    // The order matters: the variable is cleared before the reload, or Load() would read this
    // test's file again. The folder is deleted last.
    unsetenv("LUMORA_SETTINGS");
    DeploymentSettings::Load();
    fs::remove_all(dir);
  }
  std::string Write(const std::string& name, const std::string& json) {
    const fs::path path = dir / name;
    // The stream is a temporary that closes at the end of this statement, so the text is on disk
    // before the caller loads the path.
    std::ofstream(path) << json;
    return path.string();
  }

  fs::path dir;
  std::vector<std::string> errors, warnings;
};

TEST_F(DeploymentSettingsTest, LinksAreBuiltFromTheSettingsOfTheBuild) {
  ASSERT_TRUE(DeploymentSettings::Load(Write("s.json", R"({
    "LUMORA_WEBSITE_URL": "https://casino.test/",
    "TERM_CONDITION_URL": "https://casino.test/terms",
    "GAME_STORE_ADDRESS": "https://store.test/details",
    "APP_IDENTIFIER": "com.test.app"
  })")));
  EXPECT_EQ(Constants::TERM_CONDITION_URL(), "https://casino.test/terms");
  // The campaign query is appended directly to the website address, whose own trailing slash ends
  // up in front of the "?".
  EXPECT_EQ(Constants::IN_HOUSE_LOBBY_BANNER_AD_URL(),
            "https://casino.test/?utm_source=LumoraMini&utm_medium=App&utm_campaign=house"
            "&utm_content=LobbyBanner");
  EXPECT_EQ(Constants::IN_HOUSE_QUESTS_BANNER_AD_URL(),
            "https://casino.test/?utm_source=LumoraMini&utm_medium=App&utm_campaign=house"
            "&utm_content=AchievementsModal");
  EXPECT_EQ(Constants::IN_HOUSE_REFER_EARN_BANNER_AD_URL(),
            "https://casino.test/?utm_source=lumoralite&utm_medium=web&utm_campaign=product"
            "&utm_content=landingpage");
  // Joined from two settings: the store address, then "?id=" and the app identifier.
  EXPECT_EQ(Constants::GAME_STORE_URL(), "https://store.test/details?id=com.test.app");
  EXPECT_TRUE(warnings.empty());
}

TEST_F(DeploymentSettingsTest, EnvironmentVariableReplacesTheBuildsFile) {
  const std::string path = Write("env.json", R"({"SUPPORT_URL": "https://help.test"})");
  // The final 1 makes setenv replace a value already present in the environment, so the test does
  // not depend on how it was started.
  setenv("LUMORA_SETTINGS", path.c_str(), 1);
  EXPECT_EQ(DeploymentSettings::DefaultPath(), path);
  // Without an argument Load() uses DefaultPath(), which at this point is the file just written.
  ASSERT_TRUE(DeploymentSettings::Load());
  EXPECT_EQ(Constants::SUPPORT_URL(), "https://help.test");
}

TEST_F(DeploymentSettingsTest, MissingValuesReadAsEmptyWithOneWarningEach) {
  // A value of the wrong type does not fail the load. It is treated as missing when it is read.
  ASSERT_TRUE(DeploymentSettings::Load(Write("s.json", R"({"AMPLITUDE_API_KEY": 42})")));
  EXPECT_EQ(Constants::AMPLITUDE_API_KEY(), "") << "only strings count";
  // The second read repeats the lookup on purpose: the list below must still hold a single
  // warning.
  EXPECT_EQ(Constants::AMPLITUDE_API_KEY(), "");
  EXPECT_EQ(warnings, (std::vector<std::string>{"Deployment setting missing: AMPLITUDE_API_KEY"}));
}

TEST_F(DeploymentSettingsTest, UnreadableFileLeavesEverySettingEmpty) {
  EXPECT_FALSE(DeploymentSettings::Load((dir / "absent.json").string()));
  // A file that exists but cannot be parsed fails just like an absent one, and each of the two
  // failures logs one error.
  EXPECT_FALSE(DeploymentSettings::Load(Write("bad.json", "{ not json")));
  EXPECT_EQ(errors.size(), 2u);
  EXPECT_EQ(Constants::REST_API_URL(), "");
}

TEST_F(DeploymentSettingsTest, ShippedFileHasEverySettingAndNoKeys) {
  // This path is a macro supplied by the build, so the test reads a real settings file instead of
  // one it wrote.
  ASSERT_TRUE(DeploymentSettings::Load(LUMORA_TEST_SETTINGS_FILE));
  // Reading every setting logs a warning for any the file lacks.
  const std::vector<std::string> all = {Constants::TERM_CONDITION_URL(),
                                        Constants::PRIVACY_POLICY_URL(),
                                        Constants::LUMORA_WEBSITE_URL(),
                                        Constants::SUPPORT_URL(),
                                        Constants::TERM_CONDITION_KEYCHANGES_URL(),
                                        Constants::PRIVACY_POLICY_KEYCHANGES_URL(),
                                        Constants::MARKETING_CONSENT_WITHDRAWAL_URL(),
                                        Constants::EXPORT_DATA_URL(),
                                        Constants::DELETE_ACCOUNT_URL(),
                                        Constants::REST_API_URL(),
                                        Constants::SOCKET_URL(),
                                        Constants::GOOGLE_WEBCLIENT_ID(),
                                        Constants::APPSFLYER_API_KEY(),
                                        Constants::APPSFLYER_ANDROID_APP_ID(),
                                        Constants::APPSFLYER_IOS_APP_ID(),
                                        Constants::AMPLITUDE_API_KEY(),
                                        Constants::GAME_STORE_URL(),
                                        DeploymentSettings::Get("INTERNET_CHECK_URL")};
  // The message is evaluated only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(warnings.empty()) << warnings.front();
  EXPECT_EQ(Constants::AMPLITUDE_API_KEY(), "");
  EXPECT_EQ(Constants::APPSFLYER_API_KEY(), "");
  // Nothing may follow "userId=", so that text joined to the end becomes the value of that
  // parameter.
  EXPECT_TRUE(Constants::EXPORT_DATA_URL().ends_with("userId="));
  EXPECT_TRUE(Constants::REST_API_URL().starts_with("https://"));
}

}  // namespace
}  // namespace Game::GlobalConstants
