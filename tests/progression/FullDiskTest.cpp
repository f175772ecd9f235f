// A full disk: saves that fail are told once and kept, and land as soon as there is room; the
// embedded backend's store opens once the disk has room again. The data folder is a small tmpfs
// of its own (the test is skipped, saying why, where it cannot be mounted).
#include <sys/mount.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <thread>

#include "game/ui/UITextConstants.h"
#include "tests/backend_client/AccountFixture.h"

namespace lumora::test {
namespace {

class FullDiskTest : public AccountFixture {
 protected:
  void SetUp() override {
    AccountFixture::SetUp();
    if (::mount("tmpfs", dir_.c_str(), "tmpfs", 0, "size=2m") != 0) {
      skipReason_ = std::string("cannot mount a tmpfs on the data folder: ") + std::strerror(errno);
      return;
    }
    mounted_ = true;
    engine::Preferences::Reload();
  }
  void TearDown() override {
    engine::Engine::Reset();
    if (mounted_) ::umount2(dir_.c_str(), MNT_DETACH);
    AccountFixture::TearDown();
  }

  // Fills the folder's file system with one file until no byte more fits.
  void FillDisk() {
    std::ofstream filler(dir_ / "filler", std::ios::binary);
    const std::string block(4096, 'f');
    while (filler.write(block.data(), static_cast<std::streamsize>(block.size()))) filler.flush();
    std::ofstream tail(dir_ / "filler-tail", std::ios::binary);
    while (tail.put('f')) tail.flush();
  }
  void FreeDisk() {
    std::filesystem::remove(dir_ / "filler");
    std::filesystem::remove(dir_ / "filler-tail");
  }
  int Told() const {
    int n = 0;
    for (const auto& t : ShownToasts()) n += t == Game::Core::UITextConstants::SAVE_FAIL;
    return n;
  }
  UserDataManager& Users() { return *UserDataManager::Instance(); }

  std::string skipReason_;
  bool mounted_ = false;
};

TEST_F(FullDiskTest, FailedSavesAreToldOnceKeptAndWrittenWhenThereIsRoom) {
  if (!mounted_) GTEST_SKIP() << skipReason_;
  StartApp();
  SignIn(LoginType::Guest);
  FillDisk();
  const int reported = journal_->Count("updateGC");

  for (int i = 0; i < 3; ++i) Users().AddOrReduceGC(100, true);
  Settle();
  // Not on disk, so not reported: a crash now must leave the backend without them too.
  EXPECT_EQ(journal_->Count("updateGC"), reported);
  Users().UpdateXPAndLevel(5, 0);  // any change builds on the kept record, not the stale file
  Users().RetryPending();
  EXPECT_EQ(Told(), 1);
  EXPECT_TRUE(Users().HasUnsavedRecord());
  EXPECT_EQ(Users().LocalUserData()->savedProgress.gc, 1300);
  EXPECT_EQ(ReadSave()->savedProgress.gc, 1000);

  FreeDisk();
  Users().RetryPending();
  EXPECT_FALSE(Users().HasUnsavedRecord());
  EXPECT_EQ(ReadSave()->savedProgress.gc, 1300);
  EXPECT_EQ(ReadSave()->savedProgress.xp, 5);
  Settle();
  // What the journal could not write reached the disk too, and the backend got every change.
  Users().RetryPending();
  Settle();
  EXPECT_TRUE(Users().Journal().Outbox().empty());
  EXPECT_EQ(journal_->Count("updateGC"), reported + 3);

  // After a restart the balance is the one the session had.
  Restart();
  SignIn(LoginType::Guest, /*isSilent=*/true);
  EXPECT_EQ(Users().LocalUserData()->savedProgress.gc, 1300);
}

TEST_F(FullDiskTest, TheBackendStoreOpensOnceTheDiskHasRoom) {
  if (!mounted_) GTEST_SKIP() << skipReason_;
  StartApp();
  SignIn(LoginType::Guest);
  engine::Engine::Reset();
  for (const char* suffix : {"", "-wal", "-shm"})
    std::filesystem::remove(dir_.string() + "/backend.db" + suffix);
  FillDisk();
  Restart();
  LoginManager::Instance()->Login(LoginType::Guest, /*isSilent=*/true);
  Settle();
  ASSERT_TRUE(Logged("cannot open the embedded backend", engine::LogLevel::Error));
  EXPECT_EQ(journal_->Count("handleLogin"), 0);

  FreeDisk();
  // The store is tried again at most twice a second.
  std::this_thread::sleep_for(std::chrono::milliseconds(600));
  SignIn(LoginType::Guest, /*isSilent=*/true);
  EXPECT_EQ(Users().LocalUserData()->savedProgress.gc, 1000);
  EXPECT_TRUE(engine::Files::Exists(dir_ / "backend.db"));
}

}  // namespace
}  // namespace lumora::test
