/*
 * Tests the Preferences store, which keeps 32-bit integers and strings by key in a JSON object
 * file in the data folder. Setters change only memory; Save writes the file, and Reload drops the
 * memory so that the next access reads the file again, which is how the tests play a restart.
 * Damaged input is covered at two levels: unfit entries in a valid object are skipped, while a
 * file that is no JSON object is moved aside and the store starts empty.
 */
#include "engine/platform/Preferences.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <variant>

#include "DataDirFixture.h"
#include "engine/platform/Files.h"
#include "engine/platform/JsonFile.h"

namespace engine {
namespace {

using Value = std::variant<int32_t, std::string>;

class PreferencesTest : public DataDirFixture {
 protected:
  std::filesystem::path File() { return Preferences::FilePath(); }

  // Files moved aside as corrupt, by content.
  std::vector<std::string> CorruptCopies() {
    std::vector<std::string> out;
    for (auto& entry : std::filesystem::directory_iterator(Platform::DataDir()))
      if (entry.path().filename().string().starts_with("prefs.json.corrupt-"))
        out.push_back(*Files::ReadAll(entry.path()));
    // Sorted because directory order is undefined and the names of the copies are not checked.
    std::sort(out.begin(), out.end());
    return out;
  }
};

TEST_F(PreferencesTest, SavedValuesSurviveARestart) {
  // Covers both ends of the int32 range, an empty string, characters that JSON must escape,
  // multi-byte UTF-8 and the empty key.
  const std::vector<std::pair<std::string, Value>> values = {
      {"loginType", 4},
      {"lowest", std::numeric_limits<int32_t>::min()},
      {"highest", std::numeric_limits<int32_t>::max()},
      {"PlayFabCustomId", std::string("3f2a9c")},
      {"empty", std::string()},
      {"LastRewardTime",
       std::string("quote \" backslash \\ newline \n caf\xc3\xa9 \xf0\x9f\x8e\xb0")},
      {"", 7},
  };
  for (auto& [key, v] : values) {
    if (auto* i = std::get_if<int32_t>(&v))
      Preferences::SetInt(key, *i);
    else
      Preferences::SetString(key, std::get<std::string>(v));
  }
  ASSERT_TRUE(Preferences::Save());
  Preferences::Reload();

  for (auto& [key, v] : values) {
    SCOPED_TRACE("key \"" + key + "\"");
    // The fallbacks -1 and "absent" differ from all stored values, so a lost entry cannot pass for
    // a saved one.
    if (auto* i = std::get_if<int32_t>(&v))
      EXPECT_EQ(Preferences::GetInt(key, -1), *i);
    else
      EXPECT_EQ(Preferences::GetString(key, "absent"), std::get<std::string>(v));
  }
  auto doc = JsonFile::Read(File());
  ASSERT_TRUE(doc && doc->is_object());
  // Also counts the entries in the file itself, so nothing extra may be stored beside the values.
  EXPECT_EQ(doc->size(), values.size());
}

TEST_F(PreferencesTest, UnsavedChangesAreLostOnReloadButEngineResetSavesThem) {
  Preferences::SetInt("RemainingSeconds", 120);
  Preferences::Reload();
  EXPECT_FALSE(Preferences::HasKey("RemainingSeconds"));

  Preferences::SetInt("RemainingSeconds", 90);
  Engine::Reset();  // the shutdown path
  // Drops the memory once more, so the 90 below can only come from the file that the reset wrote.
  Preferences::Reload();
  EXPECT_EQ(Preferences::GetInt("RemainingSeconds"), 90);
}

TEST_F(PreferencesTest, ReadsGiveTheFallbackForMissingKeysAndForValuesOfTheOtherKind) {
  Preferences::SetInt("SoundValue", 0);
  Preferences::SetString("last_login_key", "2024-05-01 10:00:00");

  EXPECT_EQ(Preferences::GetInt("marketingOptIn", 1), 1);
  EXPECT_EQ(Preferences::GetString("PlayFabCustomId", "none"), "none");
  // The kinds are not converted into each other: a string read as an integer gives the fallback,
  // and so does the reverse. HasKey is true for either kind.
  EXPECT_EQ(Preferences::GetInt("last_login_key", -5), -5);
  EXPECT_EQ(Preferences::GetString("SoundValue", "x"), "x");
  // The stored value is 0, which must still count as present.
  EXPECT_TRUE(Preferences::HasKey("SoundValue"));
  EXPECT_TRUE(Preferences::HasKey("last_login_key"));
  EXPECT_FALSE(Preferences::HasKey("marketingOptIn"));

  // Writing the other kind replaces the value.
  Preferences::SetString("SoundValue", "on");
  EXPECT_EQ(Preferences::GetInt("SoundValue", -1), -1);
  EXPECT_EQ(Preferences::GetString("SoundValue"), "on");
}

TEST_F(PreferencesTest, DeleteKeyRemovesOnlyThatKey) {
  Preferences::SetInt("loginType", 4);
  Preferences::SetString("PlayFabCustomId", "abc");
  ASSERT_TRUE(Preferences::Save());

  Preferences::DeleteKey("loginType");
  // Deleting an unknown key is allowed and does not disturb the save that follows.
  Preferences::DeleteKey("never-set");
  ASSERT_TRUE(Preferences::Save());
  Preferences::Reload();

  EXPECT_FALSE(Preferences::HasKey("loginType"));
  EXPECT_EQ(Preferences::GetString("PlayFabCustomId"), "abc");
}

TEST_F(PreferencesTest, DeleteAllEmptiesTheStoreAndItsFile) {
  Preferences::SetInt("loginType", 4);
  Preferences::SetInt("MusicValue", 0);
  Preferences::SetString("PlayFabCustomId", "abc");
  ASSERT_TRUE(Preferences::Save());

  Preferences::DeleteAll();
  EXPECT_FALSE(Preferences::HasKey("loginType"));
  ASSERT_TRUE(Preferences::Save());
  Preferences::Reload();

  EXPECT_FALSE(Preferences::HasKey("loginType"));
  EXPECT_FALSE(Preferences::HasKey("PlayFabCustomId"));
  EXPECT_EQ(Preferences::GetInt("MusicValue", 1), 1);
  // The file stays and holds an empty object; it is not deleted.
  EXPECT_EQ(JsonFile::Read(File()), nlohmann::json::object());
}

TEST_F(PreferencesTest, TheFileIsReadOnFirstUseFromTheCurrentDataFolder) {
  ASSERT_TRUE(Files::WriteAtomic(File(), R"({"loginType": 2, "PlayFabCustomId": "g-1"})"));
  EXPECT_EQ(Preferences::GetInt("loginType"), 2);

  Platform::SetDataDir(root_ / "other");
  ASSERT_TRUE(Files::WriteAtomic(File(), R"({"loginType": 4})"));
  // No Reload was called: changing the data folder is enough to make the store read the new file.
  EXPECT_EQ(Preferences::GetInt("loginType"), 4);
  // This key existed only in the first folder, so finding it would mean that the two stores were
  // merged.
  EXPECT_FALSE(Preferences::HasKey("PlayFabCustomId"));
}

TEST_F(PreferencesTest, EntriesThatAreNeitherInt32NorStringAreSkipped) {
  // 4294967296 is 2^32, which does not fit an int32 and would turn into 0 if it were cut to 32
  // bits; it is skipped instead.
  ASSERT_TRUE(Files::WriteAtomic(
      File(), R"({"a": 1, "b": "x", "c": 1.5, "d": true, "e": 4294967296, "f": null, "g": [1]})"));

  EXPECT_EQ(Preferences::GetInt("a"), 1);
  EXPECT_EQ(Preferences::GetString("b"), "x");
  for (const char* key : {"c", "d", "e", "f", "g"}) EXPECT_FALSE(Preferences::HasKey(key)) << key;
  // One warning for each of the five skipped entries, however often the store is asked afterwards.
  EXPECT_EQ(Lines(LogLevel::Warning).size(), 5u);
  EXPECT_TRUE(CorruptCopies().empty());
}

TEST_F(PreferencesTest, SaveReportsAFailureWhenTheFolderIsGone) {
  Preferences::SetInt("loginType", 4);
  std::filesystem::remove_all(Platform::DataDir());
  EXPECT_FALSE(Preferences::Save());
  EXPECT_FALSE(Lines(LogLevel::Error).empty());
}

struct CorruptCase {
  const char* name;
  std::string bytes;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// CorruptCase. It makes failures show the case name instead of a dump of the object's bytes.
void PrintTo(const CorruptCase& c, std::ostream* os) {
  *os << c.name;
}

// WithParamInterface adds the parameter without a second Test base, so the PreferencesTest fixture
// and its helpers stay usable.
class CorruptPreferencesTest : public PreferencesTest,
                               public ::testing::WithParamInterface<CorruptCase> {};

TEST_P(CorruptPreferencesTest, IsKeptAsideAndTheStoreStartsEmpty) {
  const std::string bytes = GetParam().bytes;
  ASSERT_TRUE(Files::WriteAtomic(File(), bytes));

  // This first access loads the file, finds it corrupt and moves it aside, so the checks below
  // depend on it.
  EXPECT_EQ(Preferences::GetInt("loginType", -1), -1);
  EXPECT_FALSE(Preferences::HasKey("PlayFabCustomId"));
  EXPECT_EQ(CorruptCopies(), std::vector<std::string>{bytes});
  EXPECT_FALSE(Files::Exists(File()));
  // The HasKey above must not report the problem again: one corrupt file gives one error.
  ASSERT_EQ(Lines(LogLevel::Error).size(), 1u);
  EXPECT_NE(Lines(LogLevel::Error)[0].find("corrupt"), std::string::npos);

  // The store works from there on.
  Preferences::SetInt("loginType", 4);
  ASSERT_TRUE(Preferences::Save());
  Preferences::Reload();
  EXPECT_EQ(Preferences::GetInt("loginType"), 4);
}

// The inputs fail in different ways: JSON cut off midway, valid JSON that is an array, no bytes at
// all, and binary data. The length of 10 keeps the binary text whole despite its leading zero
// byte. Names are single words because GoogleTest puts them into test names, which allow only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Contents, CorruptPreferencesTest,
    ::testing::Values(CorruptCase{"Truncated", R"({"loginType": 4, "PlayFab)"},
                      CorruptCase{"NotAnObject", "[1, 2, 3]"}, CorruptCase{"Empty", ""},
                      CorruptCase{"Binary", std::string("\0\xff\x10garbage", 10)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PreferencesTest, ASecondCorruptFileDoesNotReplaceTheFirstCopy) {
  ASSERT_TRUE(Files::WriteAtomic(File(), "{first"));
  EXPECT_FALSE(Preferences::HasKey("x"));
  // Without this the store would keep its loaded, empty state and not look at the second file.
  Preferences::Reload();
  ASSERT_TRUE(Files::WriteAtomic(File(), "{second"));
  EXPECT_FALSE(Preferences::HasKey("x"));

  // Both contents must survive, so each copy needs a name of its own.
  EXPECT_EQ(CorruptCopies(), (std::vector<std::string>{"{first", "{second"}));
}

}  // namespace
}  // namespace engine
