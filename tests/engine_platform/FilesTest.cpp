/*
 * Exercises atomic writes, reads, removal and JSON round trips in a fresh data folder, then the
 * same writes in a process that is killed midway. The crash tests fork a child that writes and
 * reports over a pipe; the parent waits for the report, kills the child and inspects what is left
 * on disk. Captured log lines tell a failure that must be reported from a case, such as a missing
 * file, that must stay silent.
 */
#include "engine/platform/Files.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <functional>

#include "DataDirFixture.h"
#include "engine/platform/JsonFile.h"

namespace engine {
namespace {

class FilesTest : public DataDirFixture {
 protected:
  std::filesystem::path Target() { return Platform::DataDir() / "UserData.json"; }

  std::vector<std::string> Names() {
    std::vector<std::string> out;
    for (auto& entry : std::filesystem::directory_iterator(Platform::DataDir()))
      out.push_back(entry.path().filename().string());
    // Directory iteration has no defined order, so the names are sorted to compare as a list.
    std::sort(out.begin(), out.end());
    return out;
  }
};

// A recognisable content of `size` bytes whose every byte depends on `tag`.
std::string Pattern(char tag, size_t size) {
  std::string s(size, tag);
  // Marks the first byte of each 4096-byte block with its block number modulo 7: for tag 'A',
  // offset 0 holds 'A', offset 4096 holds 'B', and offset 28672 (block 7) is back at 'A'. Swapped
  // or missing blocks thus change the content.
  for (size_t i = 0; i < size; i += 4096) s[i] = static_cast<char>(tag + i / 4096 % 7);
  return s;
}

TEST_F(FilesTest, WriteAtomicReplacesTheWholeContent) {
  // The large content comes first, so a shorter one written over it would show any tail left
  // behind. The binary case passes its length of 8 because a plain C string would end at the
  // leading zero byte.
  const std::vector<std::pair<const char*, std::string>> contents = {
      {"large", Pattern('L', 3 << 20)},
      {"text", "{\"gc\": 5000}"},
      {"empty", ""},
      {"binary", std::string("\0\x01\xff\0tail", 8)},
  };
  for (auto& [name, bytes] : contents) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(Files::WriteAtomic(Target(), bytes));
    EXPECT_EQ(Files::ReadAll(Target()), bytes);
  }
  EXPECT_EQ(Names(), std::vector<std::string>{"UserData.json"});  // no temp file left
}

TEST_F(FilesTest, ReadAllIsEmptyForAMissingFileAndForAFolder) {
  EXPECT_EQ(Files::ReadAll(Target()), std::nullopt);
  EXPECT_EQ(Files::ReadAll(Platform::DataDir()), std::nullopt);
}

TEST_F(FilesTest, WriteAtomicIntoAMissingFolderFails) {
  const auto path = Platform::DataDir() / "no-such-folder" / "UserData.json";
  EXPECT_FALSE(Files::WriteAtomic(path, "x"));
  // The failed write must not have created the missing parent folder either.
  EXPECT_FALSE(Files::Exists(path.parent_path()));
  EXPECT_EQ(Lines(LogLevel::Error).size(), 1u);
}

TEST_F(FilesTest, RemoveDeletesAFileAndToleratesAMissingOne) {
  ASSERT_TRUE(Files::WriteAtomic(Target(), "x"));
  EXPECT_TRUE(Files::Exists(Target()));
  EXPECT_TRUE(Files::Remove(Target()));
  EXPECT_FALSE(Files::Exists(Target()));
  EXPECT_TRUE(Files::Remove(Target()));
  EXPECT_TRUE(Lines(LogLevel::Error).empty());
}

TEST_F(FilesTest, RemoveFailsOnAFolderThatIsNotEmpty) {
  ASSERT_TRUE(Files::WriteAtomic(Target(), "x"));
  EXPECT_FALSE(Files::Remove(Platform::DataDir()));
  EXPECT_TRUE(Files::Exists(Target()));
}

TEST_F(FilesTest, JsonFileReadsBackWhatItWroteAndNamesABrokenFile) {
  const nlohmann::json doc = {{"gc", 5000}, {"level", 3}, {"name", "caf\xc3\xa9"}};
  ASSERT_TRUE(JsonFile::Write(Target(), doc));
  EXPECT_EQ(JsonFile::Read(Target()), doc);

  EXPECT_EQ(JsonFile::Read(Platform::DataDir() / "missing.json"), std::nullopt);
  // A missing file is an ordinary result and logs nothing; the broken one below must log exactly
  // one error that contains its path.
  EXPECT_TRUE(Lines(LogLevel::Error).empty());

  ASSERT_TRUE(Files::WriteAtomic(Target(), "{\"gc\": "));
  EXPECT_EQ(JsonFile::Read(Target()), std::nullopt);
  ASSERT_EQ(Lines(LogLevel::Error).size(), 1u);
  EXPECT_NE(Lines(LogLevel::Error)[0].find(Target().string()), std::string::npos);
}

TEST_F(FilesTest, JsonFileWritesInvalidUtf8AsReplacementCharacters) {
  ASSERT_TRUE(JsonFile::Write(Target(), {{"name", "bad \xff byte"}}));
  // The byte 0xff cannot occur in UTF-8, so it is stored as U+FFFD, which is the three bytes ef bf
  // bd.
  EXPECT_EQ(JsonFile::Read(Target()), nlohmann::json({{"name", "bad \xef\xbf\xbd byte"}}));
}

// A child process that is SIGKILLed while it writes: the target must hold one whole version.
class FilesCrashTest : public FilesTest {
 protected:
  void TearDown() override {
    // A failed assertion can end a test with its child still running, so the child is killed and
    // reaped before the folder is deleted. The check matters because kill(-1) would signal every
    // process the user may signal.
    if (child_ > 0) {
      ::kill(child_, SIGKILL);
      ::waitpid(child_, nullptr, 0);
    }
    FilesTest::TearDown();
  }

  // Forks a child running `body` with the write end of a pipe; returns the read end.
  int Fork(const std::function<void(int out)>& body) {
    int fds[2];
    EXPECT_EQ(::pipe(fds), 0);
    child_ = ::fork();
    if (child_ == 0) {
      ::close(fds[0]);
      // The child leaves through _exit, so it never returns into the test runner or runs the
      // parent's teardown in its own copy.
      body(fds[1]);
      ::_exit(0);
    }
    ::close(fds[1]);
    // The parent has closed its copy of the write end, so read() returns 0 once the child is gone
    // instead of blocking for good.
    return fds[0];
  }

  void Kill() {
    ::kill(child_, SIGKILL);
    int status = 0;
    ::waitpid(child_, &status, 0);
    // Tells a child that was really killed from one that had already left through _exit after a
    // failed write.
    EXPECT_TRUE(WIFSIGNALED(status));
    child_ = -1;
  }

  pid_t child_ = -1;
};

TEST_F(FilesCrashTest, KilledWhileRewritingLeavesTheOldOrTheNewContentWhole) {
  // Different sizes, so that a torn or truncated file cannot pass for either.
  const std::string a = Pattern('A', 2 << 20);
  const std::string b = Pattern('B', (2 << 20) + 12345);
  ASSERT_TRUE(Files::WriteAtomic(Target(), a));
  const auto target = Target();

  // The child completes at least 1, 2 or 3 writes (round % 3), then a delay of round * 400
  // microseconds, from 0 up to 6000, shifts the moment of the kill.
  for (int round = 0; round < 16; ++round) {
    const int in = Fork([&](int out) {
      for (int i = 0;; ++i) {
        if (!Files::WriteAtomic(target, i % 2 ? a : b)) ::_exit(1);
        // One byte is sent for each completed write, so the parent can count them.
        if (::write(out, "w", 1) != 1) ::_exit(1);
      }
    });
    // Let it finish a few writes, then kill it at a varying point of the next one.
    char buffer[4];
    const int writes = 1 + round % 3;
    for (int got = 0; got < writes;) {
      // Asks for no more than the bytes still wanted, so got ends exactly at writes, which is at
      // most 3 and fits the buffer.
      const ssize_t n = ::read(in, buffer, std::min<size_t>(sizeof buffer, writes - got));
      ASSERT_GT(n, 0) << "the writer stopped";
      got += static_cast<int>(n);
    }
    ::usleep(static_cast<useconds_t>(round * 400));
    Kill();
    ::close(in);

    auto content = Files::ReadAll(target);
    ASSERT_TRUE(content) << "round " << round;
    ASSERT_TRUE(*content == a || *content == b) << "torn file in round " << round;
  }
  // A kill before the rename can leave a temp file behind, so those names are accepted next to the
  // target.
  for (auto& name : Names())
    EXPECT_TRUE(name == "UserData.json" || name.starts_with(".UserData.json.tmp-")) << name;
}

TEST_F(FilesCrashTest, KilledBeforeTheRenameLeavesTheOldContentAndATempFileBeside) {
  ASSERT_TRUE(Files::WriteAtomic(Target(), "old"));
  const auto target = Target();
  const int in = Fork([&](int out) {
    // Set after the fork, so the hook exists only in the child's memory and the parent's own write
    // below runs without it.
    Files::SetBeforeRenameHook([out](const std::filesystem::path& temp) {
      const std::string line = temp.string() + "\n";
      if (::write(out, line.data(), line.size()) < 0) ::_exit(1);
      // Holds the child between the finished temp file and the rename until it is killed; the loop
      // covers pause() returning after a handled signal.
      for (;;) ::pause();
    });
    Files::WriteAtomic(target, "new content");
  });
  std::string temp;
  char c;
  while (::read(in, &c, 1) == 1 && c != '\n') temp += c;
  ::close(in);
  ASSERT_FALSE(temp.empty());
  Kill();

  EXPECT_EQ(Files::ReadAll(target), "old");
  // The temp file must be in the target's folder because rename is atomic only within one file
  // system.
  EXPECT_EQ(std::filesystem::path(temp).parent_path(), target.parent_path());
  EXPECT_NE(std::filesystem::path(temp).filename(), target.filename());
  EXPECT_EQ(Files::ReadAll(temp), "new content");  // written and synced, only not renamed

  // A leftover temp file does not get in the way of the next write.
  ASSERT_TRUE(Files::WriteAtomic(target, "next"));
  EXPECT_EQ(Files::ReadAll(target), "next");
}

}  // namespace
}  // namespace engine
