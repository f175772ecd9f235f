/*
 * Checks the platform layer: where data is stored, the device id, which links may be opened, and
 * how calls reach the installed services. Each test gets its own temporary folder and a captured
 * log, so refusals and repairs can be counted as warnings. By default a headless implementation
 * records the calls for inspection. One test swaps in a fake that notes each call as text, then
 * removes it to bring the headless one back.
 */
#include "engine/platform/Platform.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <optional>

#include "DataDirFixture.h"
#include "engine/platform/Files.h"
#include "engine/platform/HeadlessPlatformServices.h"

namespace engine {
namespace {

class PlatformTest : public DataDirFixture {};

// Sets environment variables for one test and puts the old values back.
class EnvGuard {
 public:
  // An empty value removes the variable, so a test table can write "not set" as an empty string.
  void Set(const char* name, const std::string& value) {
    Remember(name);
    if (value.empty())
      ::unsetenv(name);
    else
      ::setenv(name, value.c_str(), 1);
  }
  // Runs at the end of the scope, also when a failed assertion leaves the test early. Variables
  // that did not exist before are removed rather than left empty.
  ~EnvGuard() {
    for (auto& [name, value] : saved_) {
      if (value)
        ::setenv(name.c_str(), value->c_str(), 1);
      else
        ::unsetenv(name.c_str());
    }
  }

 private:
  void Remember(const char* name) {
    // Only the value from before the first Set is kept; a second Set of the same name would
    // otherwise save the test's own value as the old one.
    if (saved_.count(name)) return;
    const char* v = std::getenv(name);
    // An empty optional means the variable was not set, which differs from set but empty. The text
    // is copied because a later setenv may invalidate the pointer from getenv.
    saved_[name] = v ? std::optional<std::string>(v) : std::nullopt;
  }
  std::map<std::string, std::optional<std::string>> saved_;
};

TEST_F(PlatformTest, DataDirTakesTheFirstOfOverrideEnvironmentXdgAndHome) {
  const std::string r = root_.string();
  struct Case {
    const char* name;
    std::string overrideDir, lumora, xdg, home, expected;
  };
  // Each row drops the strongest remaining source, so the next one must win. The override and
  // LUMORA_DATA_DIR are used as they stand, while the other two get an application folder
  // appended. A relative XDG_DATA_HOME is ignored and HOME is used instead.
  const std::vector<Case> cases = {
      {"override", r + "/o", r + "/l", r + "/x", r + "/h", r + "/o"},
      {"LUMORA_DATA_DIR", "", r + "/l", r + "/x", r + "/h", r + "/l"},
      {"XDG_DATA_HOME", "", "", r + "/x", r + "/h", r + "/x/lumora-mini"},
      {"relative XDG_DATA_HOME", "", "", "rel", r + "/h", r + "/h/.local/share/lumora-mini"},
      {"HOME", "", "", "", r + "/h", r + "/h/.local/share/lumora-mini"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Created inside the loop, so the real environment is back before the next row starts.
    EnvGuard env;
    env.Set("LUMORA_DATA_DIR", c.lumora);
    env.Set("XDG_DATA_HOME", c.xdg);
    env.Set("HOME", c.home);
    // In the later rows the empty path clears the override set by the first row.
    Platform::SetDataDir(c.overrideDir);
    EXPECT_EQ(Platform::DataDir(), c.expected);
    EXPECT_TRUE(std::filesystem::is_directory(c.expected));  // made on demand
  }
}

TEST_F(PlatformTest, DeviceIdIsStableAcrossRestartsAndOwnedByTheDataFolder) {
  const std::string id = Platform::DeviceUniqueId();
  EXPECT_EQ(id.size(), 32u);
  EXPECT_TRUE(std::all_of(id.begin(), id.end(), [](unsigned char c) { return std::isxdigit(c); }));
  // After the reset the same id can only come from what was stored in the data folder.
  Engine::Reset();
  EXPECT_EQ(Platform::DeviceUniqueId(), id);

  Platform::SetDataDir(root_ / "other");
  const std::string other = Platform::DeviceUniqueId();
  EXPECT_NE(other, id);
  // Going back to the first folder must bring back its own id, not keep the one from the other
  // folder.
  Platform::SetDataDir(root_ / "data");
  EXPECT_EQ(Platform::DeviceUniqueId(), id);
}

TEST_F(PlatformTest, ABrokenDeviceIdFileIsReplacedByANewLastingId) {
  // The last text has the right length but no hex digits, so checking the length alone would let
  // it through.
  for (const std::string broken : {"", "abc", "zzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzz"}) {
    SCOPED_TRACE("\"" + broken + "\"");
    // Clears the engine before the file is overwritten, so the id is read from the broken file and
    // not taken from the previous round.
    Engine::Reset();
    ASSERT_TRUE(Files::WriteAtomic(Platform::DataDir() / "device-id", broken));
    const std::string id = Platform::DeviceUniqueId();
    EXPECT_EQ(id.size(), 32u);
    EXPECT_NE(id, broken);
    Engine::Reset();
    EXPECT_EQ(Platform::DeviceUniqueId(), id);
  }
  // One warning for each broken file, the empty one included; reading the new id again after the
  // reset adds none.
  EXPECT_EQ(Lines(LogLevel::Warning).size(), 3u);
}

TEST_F(PlatformTest, AppVersionComesFromTheBuild) {
  EXPECT_EQ(Platform::AppVersion(), LUMORA_EXPECTED_APP_VERSION);
}

TEST_F(PlatformTest, OnlyWebLinksAreOpened) {
  // The scheme is matched without regard to case, yet the address is passed on unchanged, as the
  // comparison with OpenedLinks shows.
  const std::vector<std::string> opened = {"https://lumora.example/export/AB12CD",
                                           "http://127.0.0.1:8080/", "HTTPS://Lumora.Example/"};
  // A web scheme alone is not enough: a missing host, a space or a line break also gets the link
  // refused.
  const std::vector<std::string> refused = {"",
                                            "file:///etc/passwd",
                                            "javascript:alert(1)",
                                            "ftp://lumora.example/",
                                            "https://",
                                            "mailto:help@lumora.example",
                                            "https://lumora.example/a b",
                                            "https://x.example/\n--flag",
                                            "lumora.example"};
  for (auto& url : opened) EXPECT_TRUE(Platform::OpenLink(url)) << url;
  for (auto& url : refused) EXPECT_FALSE(Platform::OpenLink(url)) << url;
  EXPECT_EQ(Platform::Headless()->OpenedLinks(), opened);
  EXPECT_EQ(Lines(LogLevel::Warning).size(), refused.size());
}

TEST_F(PlatformTest, HeadlessServicesRecordUntilAnEngineReset) {
  Platform::SetClipboard("LUMO-1234");
  Platform::Share("Here is the referral code : LUMO-1234", "https://lumora.example", "");
  const std::string image = (Platform::DataDir() / "Image.png").string();
  ASSERT_TRUE(Platform::CaptureScreenshot(image));
  Platform::Share("Let's spin", "", image);

  HeadlessPlatformServices* headless = Platform::Headless();
  ASSERT_NE(headless, nullptr);
  EXPECT_EQ(Platform::GetClipboard(), "LUMO-1234");
  EXPECT_EQ(headless->Shares(), (std::vector<ShareRequest>{{"Here is the referral code : LUMO-1234",
                                                            "https://lumora.example", ""},
                                                           {"Let's spin", "", image}}));
  EXPECT_EQ(headless->Screenshots(), std::vector<std::string>{image});
  // The first eight bytes are the PNG signature. A file that cannot be read becomes empty text and
  // fails the comparison.
  EXPECT_EQ(Files::ReadAll(image).value_or("").substr(0, 8), "\x89PNG\r\n\x1a\n");

  Engine::Reset();
  EXPECT_EQ(Platform::GetClipboard(), "");
  // The pointer taken before the reset is used again, so the reset must empty this object, not
  // replace it.
  EXPECT_TRUE(headless->Shares().empty());
  EXPECT_TRUE(headless->Screenshots().empty());
}

// Stands in for a backend's services.
class FakeServices : public PlatformServices {
 public:
  // Keeps a reference to the caller's list, which must outlive the services.
  explicit FakeServices(std::vector<std::string>& calls) : calls_(calls) {}
  // Notes the call, then answers false, so the test can tell that the service's own answer reaches
  // the caller.
  bool OpenLink(const std::string& url) override { return Note("open " + url), false; }
  void SetClipboard(const std::string& text) override { Note("copy " + text); }
  std::string GetClipboard() override { return Note("paste"), "pasted"; }
  void Share(const ShareRequest& r) override {
    Note("share " + r.text + "|" + r.link + "|" + r.imagePath);
  }
  bool CaptureScreenshot(const std::string& path) override { return Note("capture " + path), true; }
  DisplaySize ScreenSize() override { return Note("size"), DisplaySize{2400, 1080}; }
  void KeepScreenOn(bool on) override { Note(on ? "keep on" : "let sleep"); }

 private:
  void Note(std::string call) { calls_.push_back(std::move(call)); }
  std::vector<std::string>& calls_;
};

TEST_F(PlatformTest, InstalledServicesReceiveEveryCallUntilRemoved) {
  std::vector<std::string> calls;
  Platform::SetServices(std::make_unique<FakeServices>(calls));
  // There is no headless object to inspect while other services are installed.
  EXPECT_EQ(Platform::Headless(), nullptr);

  EXPECT_FALSE(Platform::OpenLink("https://lumora.example"));
  EXPECT_FALSE(Platform::OpenLink("file:///etc/passwd"));  // refused before the services
  Platform::SetClipboard("code");
  EXPECT_EQ(Platform::GetClipboard(), "pasted");
  Platform::Share("t", "l", "i");
  EXPECT_TRUE(Platform::CaptureScreenshot("s.png"));
  EXPECT_EQ(Platform::ScreenSize(), (DisplaySize{2400, 1080}));
  Platform::KeepScreenOn(true);
  Platform::KeepScreenOn(false);
  // The refused file link is absent, so the check on links happens before any service is asked.
  EXPECT_EQ(calls, (std::vector<std::string>{"open https://lumora.example", "copy code", "paste",
                                             "share t|l|i", "capture s.png", "size", "keep on",
                                             "let sleep"}));

  // Null brings the headless services back, and drops the fake while the list it refers to still
  // exists.
  Platform::SetServices(nullptr);
  ASSERT_NE(Platform::Headless(), nullptr);
  EXPECT_TRUE(Platform::OpenLink("https://lumora.example"));
  // Still the eight calls listed above: the last link went to the headless services.
  EXPECT_EQ(calls.size(), 8u);
}

}  // namespace
}  // namespace engine
