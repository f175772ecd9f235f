// The save file: its JSON layout, tolerant reading, the binary variant, atomic writes, and what
// happens to a file that cannot be read.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/Platform.h"
#include "game/progression/JsonFileSaver.h"
#include "game/progression/UserProgressBinary.h"

namespace lumora::test {
namespace {

using Game::GlobalConstants::LoginType;
using Game::Modules::User::UserProgressBinary;
using Game::Modules::User::UserProgressData;
using Game::Utils::FileFormat;
using Game::Utils::JsonFileSaver;

// A record that uses every field.
UserProgressData FullRecord() {
  UserProgressData record;
  record.loginType = LoginType::Guest;
  record.userId = 7;
  record.isSynced = true;
  // Above 4,294,967,295, the most 32 bits hold, so a format that narrows the balance on the way
  // out or back fails the equality checks. The achievement progress of 9,000,000,000 below does
  // the same for its field.
  record.savedProgress.gc = 5'000'000'123;
  // 12.5 is exact in binary, so it prints as 12.5 and compares equal after a round trip without
  // any tolerance.
  record.savedProgress.xp = 12.5f;
  record.savedProgress.userLevel = 3;
  record.savedProgress.unlockTime = "2025-03-03T12:00:00Z";
  record.savedProgress.dailyAdWatchData = {{1, 2}};
  record.savedProgress.achievmentsData = {{"Spin_Master", 50, 1000, 20, 1, 9'000'000'000}};
  record.savedProgress.dailyLoginRewardClaimData = {{1, true}};
  record.savedProgress.currentLoggedInDay = 4;
  return record;
}

// Runs the saver against a real but private folder, with the app never started. Log lines are
// collected because the saver tells some outcomes apart only there: a missing and an unreadable
// file both load as no record.
class SaveFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Engine::Reset();
    // The test name and process id keep tests that run at the same time out of each other's
    // folder. In a parameterized test the name contains a slash, so the path gains one more level,
    // which create_directories makes as well.
    dir_ = std::filesystem::temp_directory_path() /
           ("lumora-save-" +
            std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
            std::to_string(::getpid()));
    // A run that crashed earlier under the same process id may have left files, and several tests
    // compare the complete folder listing.
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    engine::Platform::SetDataDir(dir_);
    engine::Log::SetSink([this](engine::LogLevel level, std::string_view line) {
      lines_.push_back({level, std::string(line)});
    });
  }
  void TearDown() override {
    // The hook refers to locals of the test that set it and the sink to this fixture. Both are
    // global, so they have to go before either object does, or a later write or log line would
    // call into freed memory.
    engine::Files::SetBeforeRenameHook({});
    engine::Log::SetSink({});
    engine::Platform::SetDataDir({});
    std::filesystem::remove_all(dir_);
  }
  std::vector<std::string> Files() const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir_))
      names.push_back(e.path().filename().string());
    // A directory iterator promises no order, so the names are sorted to allow comparison with a
    // fixed list.
    std::sort(names.begin(), names.end());
    return names;
  }
  // The text may sit anywhere in the line, but the level must match exactly: the same words logged
  // at another level do not count.
  bool Logged(const std::string& text, engine::LogLevel level) const {
    for (const auto& [l, line] : lines_)
      if (l == level && line.find(text) != std::string::npos) return true;
    return false;
  }

  std::filesystem::path dir_;
  std::vector<std::pair<engine::LogLevel, std::string>> lines_;
};

// Pins the bytes, not just the meaning: a reordered field, a renamed key or added whitespace fails
// here even if the file would still load. The misspelt key achievmentsData is part of the format,
// so correcting it would make existing files lose that list on loading.
TEST_F(SaveFileTest, JsonLayoutIsTheRecordInFieldOrderWithoutWhitespace) {
  JsonFileSaver saver(FileFormat::JSON);
  saver.SaveData("UserData", FullRecord());

  EXPECT_EQ(*engine::Files::ReadAll(dir_ / "UserData.json"),
            R"({"loginType":4,"userId":7,"isSynced":true,"savedProgress":{"gc":5000000123,)"
            R"("xp":12.5,"userLevel":3,"unlockTime":"2025-03-03T12:00:00Z",)"
            R"("dailyAdWatchData":[{"day":1,"watchAdCount":2}],)"
            R"("achievmentsData":[{"type":"Spin_Master","target":50,"rewardGC":1000,"rewardXP":20,)"
            R"("isCompleted":1,"currentProgress":9000000000}],)"
            R"("dailyLoginRewardClaimData":[{"day":1,"isClaimed":true}],"currentLoggedInDay":4}})");
  EXPECT_TRUE(Logged("Data saved successfully :: " + (dir_ / "UserData.json").string(),
                     engine::LogLevel::Info));
  EXPECT_EQ(saver.LoadData("UserData"), FullRecord());
  EXPECT_TRUE(Logged("File loaded successfully :: ", engine::LogLevel::Info));
}

// Defaults apply at each depth: a missing top-level key, a missing key inside savedProgress and a
// missing key inside a list entry. They are not all zero, as currentLoggedInDay starts at 1.
TEST_F(SaveFileTest, MissingKeysKeepTheirDefaultsAndUnknownKeysAreIgnored) {
  ASSERT_TRUE(engine::Files::WriteAtomic(
      dir_ / "UserData.json",
      R"({"loginType":1,"savedProgress":{"gc":42,"dailyAdWatchData":[{"day":2}]},"extra":[1]})"));
  auto record = JsonFileSaver(FileFormat::JSON).LoadData("UserData");
  ASSERT_TRUE(record);
  EXPECT_EQ(record->loginType, LoginType::GOOGLE);
  EXPECT_FALSE(record->isSynced);
  EXPECT_EQ(record->savedProgress.gc, 42);
  EXPECT_EQ(record->savedProgress.currentLoggedInDay, 1);
  EXPECT_EQ(record->savedProgress.unlockTime, "");
  EXPECT_EQ(record->savedProgress.dailyAdWatchData[0].watchAdCount, 0);
  EXPECT_TRUE(record->savedProgress.achievmentsData.empty());
}

TEST_F(SaveFileTest, AMissingFileIsNoRecord) {
  EXPECT_FALSE(JsonFileSaver(FileFormat::JSON).LoadData("UserData"));
  EXPECT_TRUE(Logged("File not found", engine::LogLevel::Info));
  // Looking for a file must not create one, neither an empty save nor a kept-aside copy.
  EXPECT_TRUE(Files().empty());
}

// One file content the saver must refuse. The name ends up in the test's own name, so it has to be
// unique and made of letters, digits or underscores; the format decides which saver reads the
// content and under which file name it is placed.
struct UnreadableCase {
  const char* name;
  FileFormat format;
  std::string content;
};

class UnreadableSaveTest : public SaveFileTest,
                           public ::testing::WithParamInterface<UnreadableCase> {};

// The only copy of the progress is kept aside instead of being overwritten by a fresh record.
TEST_P(UnreadableSaveTest, IsNoRecordAndIsKeptAsideWithAnErrorLine) {
  const auto& c = GetParam();
  JsonFileSaver saver(c.format);
  // Asking the saver for the path puts the content exactly where LoadData will look, whichever
  // extension the format uses.
  const auto path = saver.FullPath("UserData");
  ASSERT_TRUE(engine::Files::WriteAtomic(path, c.content));

  EXPECT_FALSE(saver.LoadData("UserData"));

  // An unreadable file gives the ordinary not-found line as well as the error, because to the
  // caller it is the same as no file. Only the error line tells the two apart.
  EXPECT_TRUE(Logged("File not found :: ", engine::LogLevel::Info));
  EXPECT_TRUE(Logged("is unreadable", engine::LogLevel::Error));
  const auto files = Files();
  // One file means the bad one was renamed, not copied: the original name is free again.
  ASSERT_EQ(files.size(), 1u);
  EXPECT_TRUE(files[0].starts_with(path.filename().string() + ".corrupt-")) << files[0];
  EXPECT_EQ(*engine::Files::ReadAll(dir_ / files[0]), c.content);
  // The next load finds nothing, and a fresh save leaves the kept copy alone.
  EXPECT_FALSE(saver.LoadData("UserData"));
  saver.SaveData("UserData", UserProgressData());
  // The fresh save under the normal name plus the kept copy.
  EXPECT_EQ(Files().size(), 2u);
}

// Half of a valid encoding: the beginning is intact, so checking only the start of the file would
// not notice the loss.
std::string Truncated() {
  std::string bytes = UserProgressBinary::Encode(FullRecord());
  return bytes.substr(0, bytes.size() / 2);
}
std::string Flipped() {
  std::string bytes = UserProgressBinary::Encode(FullRecord());
  // Flips a single bit in the middle. The length and the start of the file stay right, so the
  // damage can only be found by checking the content.
  bytes[bytes.size() / 2] ^= 0x40;
  return bytes;
}
std::string OtherVersion() {
  std::string bytes = UserProgressBinary::Encode(FullRecord());
  bytes[4] = 9;  // the version follows the magic; the checksum then fails as well
  return bytes;
}

// Several numbers sit one step past what their field holds: 9223372036854775808 is 2^63, one above
// the largest int64, and 2147483648 is 2^31, one above the largest int32. 1e39 is a valid double
// but overflows float, whose largest value is about 3.4e38, and would become infinity.
INSTANTIATE_TEST_SUITE_P(
    Contents, UnreadableSaveTest,
    ::testing::Values(UnreadableCase{"Empty", FileFormat::JSON, ""},
                      UnreadableCase{"NotJson", FileFormat::JSON, "{\"loginType\":4,"},
                      UnreadableCase{"Null", FileFormat::JSON, "null"},
                      UnreadableCase{"Array", FileFormat::JSON, "[1,2]"},
                      UnreadableCase{"WrongType", FileFormat::JSON,
                                     R"({"savedProgress":{"gc":"lots"}})"},
                      // Numbers a field cannot hold: a cast would take them as other values.
                      UnreadableCase{"HugeGc", FileFormat::JSON, R"({"savedProgress":{"gc":1e30}})"},
                      UnreadableCase{"FractionalGc", FileFormat::JSON,
                                     R"({"savedProgress":{"gc":12.7}})"},
                      UnreadableCase{"GcAbove64Bits", FileFormat::JSON,
                                     R"({"savedProgress":{"gc":9223372036854775808}})"},
                      UnreadableCase{"LevelAbove32Bits", FileFormat::JSON,
                                     R"({"savedProgress":{"userLevel":2147483648}})"},
                      UnreadableCase{"NegativeLoginType", FileFormat::JSON, R"({"loginType":-1})"},
                      UnreadableCase{"FractionalProgress", FileFormat::JSON,
                                     R"({"savedProgress":{"achievmentsData":[{"currentProgress":0.5}]}})"},
                      UnreadableCase{"InfiniteXp", FileFormat::JSON,
                                     R"({"savedProgress":{"xp":1e39}})"},
                      UnreadableCase{"JsonInBinaryFile", FileFormat::BINARY, "{}"},
                      UnreadableCase{"TruncatedBinary", FileFormat::BINARY, Truncated()},
                      UnreadableCase{"FlippedBit", FileFormat::BINARY, Flipped()},
                      UnreadableCase{"OtherVersion", FileFormat::BINARY, OtherVersion()}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SaveFileTest, BinaryFormatRoundTripsUnderItsOwnName) {
  JsonFileSaver saver(FileFormat::BINARY);
  saver.SaveData("UserData", FullRecord());
  // The full listing also shows that no temporary file is left behind after the save.
  EXPECT_EQ(Files(), (std::vector<std::string>{"UserData.Raririri"}));
  EXPECT_EQ(saver.LoadData("UserData"), FullRecord());
  // The JSON saver does not see the binary file.
  EXPECT_FALSE(JsonFileSaver(FileFormat::JSON).LoadData("UserData"));
}

TEST_F(SaveFileTest, AWriteCutShortLeavesTheOldFileWhole) {
  JsonFileSaver saver(FileFormat::JSON);
  UserProgressData old;
  old.savedProgress.gc = 1;
  saver.SaveData("UserData", old);
  const std::string before = *engine::Files::ReadAll(saver.FullPath("UserData"));
  std::optional<std::string> seenBeforeRename;
  // Set after the first save, so it sees only the second one. It runs when the new content is
  // written but the rename has not happened, which is the moment a crash would do the most harm.
  // If the hook were never called, the optional would stay unset and the comparison with the old
  // content would fail.
  engine::Files::SetBeforeRenameHook([&](const std::filesystem::path&) {
    seenBeforeRename = engine::Files::ReadAll(saver.FullPath("UserData"));
  });

  saver.SaveData("UserData", FullRecord());

  // Right before the new content takes the name, the name still holds all of the old one.
  EXPECT_EQ(seenBeforeRename, before);
  EXPECT_EQ(saver.LoadData("UserData"), FullRecord());
}

TEST_F(SaveFileTest, AFailedWriteIsAnErrorLineOnly) {
  JsonFileSaver saver(FileFormat::JSON);
  // The folder does not exist and the saver is not expected to create it. The caller learns of the
  // failure from the return value, with no exception, and can keep the record to try again.
  saver.saveFilePath = (dir_ / "missing-folder").string();
  EXPECT_FALSE(saver.SaveData("UserData", FullRecord()));
  EXPECT_TRUE(Logged("Failed to save file :: ", engine::LogLevel::Error));
  EXPECT_FALSE(Logged("Data saved successfully", engine::LogLevel::Info));
}

TEST_F(SaveFileTest, DeletingReportsSuccessAlsoWhenThereWasNoFile) {
  JsonFileSaver saver(FileFormat::JSON);
  saver.SaveData("UserData", FullRecord());
  saver.DeleteData("UserData");
  // The second call finds nothing to delete and must still report success, since the wanted state,
  // no file, is reached.
  saver.DeleteData("UserData");
  EXPECT_TRUE(Files().empty());
  int deleted = 0;
  // Compares whole lines and adds one for each match, so both calls must have logged exactly this
  // text.
  for (const auto& [level, line] : lines_)
    deleted += line == "Login data file deleted successfully.";
  EXPECT_EQ(deleted, 2);
}

}  // namespace
}  // namespace lumora::test
