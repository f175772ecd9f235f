// Recovery after a crash or a local fault: the wallet journal's coin changes reach the save and
// the backend once, an interrupted spin is settled with one message, a lost or damaged backend
// store never strands the guest, an account without a progress copy takes the local record, and
// leftover temp files go.
#include <sqlite3.h>

#include <optional>
#include <string>

#include "game/progression/WalletJournal.h"
#include "tests/backend_client/AccountFixture.h"

namespace lumora::test {
namespace {

using Game::Modules::User::FreeSpinRun;
using Game::Modules::User::PendingSpin;
using Game::Modules::User::WalletJournal;

// One value from a query on the backend's file (read-only; the run must be over).
std::optional<std::string> QueryStore(const std::filesystem::path& db, const std::string& sql) {
  sqlite3* handle = nullptr;
  std::optional<std::string> value;
  if (sqlite3_open_v2(db.c_str(), &handle, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(handle, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW && sqlite3_column_text(statement, 0))
      value = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    sqlite3_finalize(statement);
  }
  sqlite3_close(handle);
  return value;
}

class WalletRecoveryTest : public AccountFixture {
 protected:
  UserDataManager& Users() { return *UserDataManager::Instance(); }
  int64_t Balance() { return Users().LocalUserData()->savedProgress.gc; }
  std::filesystem::path Db() const { return dir_ / "backend.db"; }

  // Ends the run (queued backend work finishes) and reads the balance the backend holds.
  int64_t BackendBalance() {
    engine::Engine::Reset();
    return std::stoll(QueryStore(Db(), "SELECT gc FROM profiles").value_or("-1"));
  }
  // The journal as the last run left it on disk.
  WalletJournal DiskJournal() const {
    WalletJournal journal(dir_ / UserDataManager::journalFileName);
    journal.Load();
    return journal;
  }
  // A new run over the same folder that signs in silently, as a start after a crash does.
  void RestartSignedIn(LoginType type) {
    Restart();
    SignIn(type, /*isSilent=*/true);
  }
  // One frame in the lobby, where the settlement's message is shown.
  void EnterLobby() {
    engine::Scenes::Load("Menu");
    Step();
  }
  int Logouts() const { return logouts_; }

  void SetUp() override {
    AccountFixture::SetUp();
    logoutWatch_ = LoginManager::onLogOutSuccess.Add([this](LoginType) { ++logouts_; });
  }

 private:
  int logouts_ = 0;
  engine::Event<LoginType>::Subscription logoutWatch_;
};

// The crash fell between the journal's write and the save's: the change is in neither the save
// nor the backend yet, only in the journal.
TEST_F(WalletRecoveryTest, AChangeOnlyTheJournalHoldsReachesTheSaveAndTheBackendOnce) {
  StartApp();
  SignIn(LoginType::Guest);
  Users().AddOrReduceGC(300, true);
  Settle();
  const int64_t backendBefore = BackendBalance();

  WalletJournal journal = DiskJournal();
  journal.Queue(-250);
  journal.balanceStep = WalletJournal::BalanceStep{1300, 1050};
  ASSERT_TRUE(journal.Commit());
  ASSERT_EQ(ReadSave()->savedProgress.gc, 1300);

  RestartSignedIn(LoginType::Guest);
  EXPECT_EQ(Balance(), 1050);
  EXPECT_EQ(ReadSave()->savedProgress.gc, 1050);
  EXPECT_TRUE(Users().Journal().Outbox().empty());
  const std::string sentId = journal_->Named("updateGC").at(0).args["changeId"];
  EXPECT_EQ(BackendBalance(), backendBefore - 250);

  // Its answer was lost in a second crash: the resend of the same id is not counted again.
  std::string text = DiskJournal().ToJsonText();
  const std::string empty = "\"outbox\":[]";
  ASSERT_NE(text.find(empty), std::string::npos) << text;
  text.replace(text.find(empty), empty.size(),
               "\"outbox\":[{\"amount\":250,\"id\":\"" + sentId + "\",\"isSubtracting\":true}]");
  ASSERT_TRUE(engine::Files::WriteAtomic(dir_ / UserDataManager::journalFileName, text));

  RestartSignedIn(LoginType::Guest);
  EXPECT_EQ(journal_->Named("updateGC").size(), 1u);
  EXPECT_TRUE(Users().Journal().Outbox().empty());
  EXPECT_EQ(Balance(), 1050);
  EXPECT_EQ(BackendBalance(), backendBefore - 250);
}

TEST_F(WalletRecoveryTest, AnInterruptedSpinIsSettledOnceAndSaysHow) {
  struct Case {
    const char* name;
    std::optional<int64_t> recordedWin;  // none: the crash came before the stops were drawn
    int64_t balance;                     // 1000 before the stake of 500
    const char* told;
  };
  const Case cases[] = {
      {"no outcome", std::nullopt, 1000, "has been returned"},
      {"a win", 1200, 1700, "It won"},
      {"a loss", 0, 500, "did not win"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartApp();
    SignIn(LoginType::Guest);
    const int64_t backendStart = BackendBalance();
    Restart();
    SignIn(LoginType::Guest, true);
    Users().StakeSpin(500, "BrewHaul");
    if (c.recordedWin) Users().RecordSpinOutcome(*c.recordedWin);
    Settle();
    ASSERT_EQ(Balance(), 500);
    ASSERT_EQ(DiskJournal().pendingSpin, (PendingSpin{"BrewHaul", 500, c.recordedWin}));

    popups_.clear();
    RestartSignedIn(LoginType::Guest);
    EnterLobby();
    EXPECT_EQ(Balance(), c.balance);
    EXPECT_EQ(ReadSave()->savedProgress.gc, c.balance);
    EXPECT_FALSE(DiskJournal().pendingSpin);
    ASSERT_EQ(popups_.size(), 1u);
    EXPECT_EQ(popups_[0].title, "Interrupted Spin");
    EXPECT_NE(popups_[0].body.find("BrewHaul"), std::string::npos) << popups_[0].body;
    EXPECT_NE(popups_[0].body.find(c.told), std::string::npos) << popups_[0].body;
    Settle();
    EXPECT_EQ(BackendBalance() - backendStart, c.balance - 1000);

    popups_.clear();
    RestartSignedIn(LoginType::Guest);
    EnterLobby();
    EXPECT_TRUE(popups_.empty());
    EXPECT_EQ(Balance(), c.balance);
    // The next case starts on a fresh device.
    engine::Engine::Reset();
    for (const auto& entry : std::filesystem::directory_iterator(dir_))
      std::filesystem::remove_all(entry.path());
    engine::Preferences::Reload();
  }
}

TEST_F(WalletRecoveryTest, ASpinWhoseRoundEndedLeavesNothingToSettle) {
  StartApp();
  SignIn(LoginType::Guest);
  struct Round {
    int64_t stake;
    int64_t win;  // 0: a lost round, ended by EndSpin
  };
  for (const Round& round : {Round{200, 50}, Round{100, 0}}) {
    Users().StakeSpin(round.stake, "FiestaParade");
    if (round.win > 0) {
      Users().AddGC_PostGame(round.win);
    } else {
      Users().EndSpin();
    }
    EXPECT_FALSE(DiskJournal().pendingSpin) << round.stake;
  }
  Settle();
  RestartSignedIn(LoginType::Guest);
  EnterLobby();
  EXPECT_TRUE(popups_.empty());
  EXPECT_EQ(Balance(), 750);
}

// A spin whose stops unlock free spins pays its lines when its round ends and leaves its run in
// play, in the same write, whether the round ends in the game or in the next start's settlement.
TEST_F(WalletRecoveryTest, AnUnlockingSpinLeavesItsRunInPlay) {
  struct Case {
    const char* name;
    int64_t lineWin;
    bool crashed;  // the kill came before the round ended
  };
  const Case cases[] = {{"round ended with a win", 300, false},
                        {"round ended without one", 0, false},
                        {"interrupted with a win", 300, true},
                        {"interrupted without one", 0, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartApp();
    SignIn(LoginType::Guest);
    Users().StakeSpin(500, "Brew Haul", 10);
    Users().RecordSpinOutcome(c.lineWin, true);
    ASSERT_EQ(DiskJournal().pendingSpin, (PendingSpin{"Brew Haul", 500, c.lineWin, 10, true}));
    ASSERT_FALSE(DiskJournal().freeSpinRun);
    popups_.clear();
    if (c.crashed) {
      RestartSignedIn(LoginType::Guest);
      EnterLobby();
    } else if (c.lineWin > 0) {
      Users().AddGC_PostGame(c.lineWin);
    } else {
      Users().EndSpin();
    }
    const WalletJournal disk = DiskJournal();
    EXPECT_FALSE(disk.pendingSpin);
    EXPECT_EQ(disk.freeSpinRun, (FreeSpinRun{"Brew Haul", 10, "", ""}));
    EXPECT_EQ(Balance(), 500 + c.lineWin);
    EXPECT_EQ(disk.balanceStep->after, 500 + c.lineWin);
    if (c.crashed) {
      ASSERT_EQ(popups_.size(), 1u);
      const std::string& body = popups_[0].body;
      EXPECT_NE(body.find("Its free spins wait for you: open Brew Haul to play them."),
                std::string::npos)
          << body;
      EXPECT_EQ(body.find("It won") != std::string::npos, c.lineWin > 0) << body;
      EXPECT_EQ(body.find("did not win"), std::string::npos) << body;
    } else {
      EXPECT_TRUE(popups_.empty());
    }
    // While the run waits, each start says where; nothing is paid twice.
    popups_.clear();
    RestartSignedIn(LoginType::Guest);
    EnterLobby();
    ASSERT_EQ(popups_.size(), 1u);
    EXPECT_EQ(popups_[0].body,
              "Your free spins on Brew Haul were interrupted. They wait for you: open Brew Haul "
              "to play them.");
    EXPECT_EQ(Balance(), 500 + c.lineWin);
    engine::Engine::Reset();
    for (const auto& entry : std::filesystem::directory_iterator(dir_))
      std::filesystem::remove_all(entry.path());
    engine::Preferences::Reload();
  }
}

// The run's state goes in the same write as the free spin's win, and its end with the end pay;
// either alone is written when the frame ends.
TEST_F(WalletRecoveryTest, ARunsStateIsWrittenWithTheCoinsOfItsSpin) {
  StartApp();
  SignIn(LoginType::Guest);
  Users().StakeSpin(500, "Grill King", 10);
  Users().RecordSpinOutcome(0, true);
  Users().EndSpin();
  ASSERT_TRUE(Users().PendingFreeSpinRun("Grill King"));
  EXPECT_FALSE(Users().PendingFreeSpinRun("Brew Haul"));

  // A free spin's stops are on disk before they show; its state and win replace them at once.
  Users().RecordFreeSpinDraw(R"({"grid":[[3,1]]})");
  EXPECT_EQ(DiskJournal().freeSpinRun->drawn, R"({"grid":[[3,1]]})");
  Users().UpdateFreeSpinRun(R"({"spinsLeft":9})");
  Users().AddGC_PostGame(40);  // the free spin's win
  WalletJournal disk = DiskJournal();
  EXPECT_EQ(disk.freeSpinRun->state, R"({"spinsLeft":9})");
  EXPECT_EQ(disk.freeSpinRun->drawn, "");
  EXPECT_EQ(disk.balanceStep->after, 540);

  Users().UpdateFreeSpinRun(R"({"spinsLeft":8})");  // a free spin that paid nothing
  EXPECT_EQ(DiskJournal().freeSpinRun->state, R"({"spinsLeft":9})");
  Step();
  EXPECT_EQ(DiskJournal().freeSpinRun->state, R"({"spinsLeft":8})");

  Users().EndFreeSpinRun();
  Users().AddOrReduceGC(1000, true);  // the run's end pay
  disk = DiskJournal();
  EXPECT_FALSE(disk.freeSpinRun);
  EXPECT_EQ(disk.balanceStep->after, 1540);

  // A run ended without an end pay is written at the frame's end.
  Users().StakeSpin(500, "Grill King", 10);
  Users().RecordSpinOutcome(0, true);
  Users().EndSpin();
  ASSERT_TRUE(DiskJournal().freeSpinRun);
  Users().EndFreeSpinRun();
  Step();
  EXPECT_FALSE(DiskJournal().freeSpinRun);
}

TEST_F(WalletRecoveryTest, ASignOutTakesTheJournalWithIt) {
  StartApp();
  SignIn(LoginType::Guest);
  Users().StakeSpin(100, "Grill King");
  Step();  // the stake is written at the end of its frame at the latest
  ASSERT_TRUE(engine::Files::Exists(dir_ / UserDataManager::journalFileName));

  LoginManager::Instance()->OnLogOutEvent();
  Settle();
  EXPECT_FALSE(engine::Files::Exists(dir_ / UserDataManager::journalFileName));
  EXPECT_FALSE(Users().Journal().pendingSpin);

  // The next player on this device starts without the spin of the one who left.
  Restart();
  SignIn(LoginType::Guest);
  EnterLobby();
  EXPECT_TRUE(popups_.empty());
  EXPECT_EQ(Balance(), 1000);
}

struct StoreFault {
  const char* name;
  void (*apply)(const std::filesystem::path& db);
  bool keptAside;
};

class StoreFaultTest : public WalletRecoveryTest,
                       public ::testing::WithParamInterface<StoreFault> {};

// The guest's account lives in the device's store; a fault there must not cost the save.
TEST_P(StoreFaultTest, TheGuestKeepsTheSaveAndGetsItsAccountBack) {
  StartApp();
  SignIn(LoginType::Guest);
  Users().AddOrReduceGC(777, true);
  Settle();
  engine::Engine::Reset();
  GetParam().apply(Db());

  RestartSignedIn(LoginType::Guest);
  EXPECT_EQ(Logouts(), 0);
  EXPECT_FALSE(Toasted("Account deleted!!!"));
  EXPECT_EQ(Balance(), 1777);
  ASSERT_TRUE(ReadSave());
  EXPECT_EQ(ReadSave()->savedProgress.gc, 1777);
  EXPECT_EQ(FilesStartingWith("backend.db.corrupt-").empty(), !GetParam().keptAside);
  // The account works again: a coin change reaches it.
  Users().AddOrReduceGC(23, true);
  Settle();
  EXPECT_TRUE(Users().Journal().Outbox().empty());
  // The rebuilt record starts, as every new one, from the starting coins; the 23 reached it.
  EXPECT_EQ(BackendBalance(), TestGameData().defaultGC_Count + 23);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, StoreFaultTest,
    ::testing::Values(StoreFault{"Lost",
                                 [](const std::filesystem::path& db) {
                                   for (const char* suffix : {"", "-wal", "-shm"})
                                     std::filesystem::remove(db.string() + suffix);
                                 },
                                 false},
                      StoreFault{"Garbage",
                                 [](const std::filesystem::path& db) {
                                   ASSERT_TRUE(
                                       engine::Files::WriteAtomic(db, std::string(8192, 'x')));
                                 },
                                 true},
                      StoreFault{"TornPages",
                                 [](const std::filesystem::path& db) {
                                   std::string bytes = *engine::Files::ReadAll(db);
                                   // Keep the header, scramble the pages behind it.
                                   for (size_t i = 100; i < bytes.size(); ++i)
                                     bytes[i] = static_cast<char>(i * 7);
                                   ASSERT_TRUE(engine::Files::WriteAtomic(db, bytes));
                                 },
                                 true}),
    [](const auto& info) { return std::string(info.param.name); });

// A kill after the login type was stored and before the first upload left an account without
// "userProgress"; the next silent start must still sign in.
TEST_F(WalletRecoveryTest, ASignedInAccountWithoutAProgressCopyTakesTheLocalRecord) {
  struct Case {
    bool localRecord;
    int64_t balance;
  };
  for (const Case& c : {Case{true, 1623}, Case{false, 1500}}) {
    SCOPED_TRACE(c.localRecord ? "with a local record" : "without one");
    StartApp();
    SignIn(LoginType::GOOGLE);
    Users().AddOrReduceGC(123, true);
    Settle();
    engine::Engine::Reset();
    ASSERT_TRUE(QueryStore(Db(), "SELECT count(*) FROM player_data"));
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(Db().c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "DELETE FROM player_data", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    if (!c.localRecord) std::filesystem::remove(dir_ / "UserData.json");

    RestartSignedIn(LoginType::GOOGLE);
    EXPECT_EQ(Logouts(), 0);
    EXPECT_FALSE(Toasted("Failed to get the user data"));
    EXPECT_EQ(Balance(), c.balance);
    EXPECT_EQ(ReadSave()->savedProgress.gc, c.balance);
    engine::Engine::Reset();
    const std::string copy =
        QueryStore(Db(), "SELECT value FROM player_data WHERE key = 'userProgress'").value_or("");
    EXPECT_NE(copy.find("\"gc\":" + std::to_string(c.balance)), std::string::npos) << copy;
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(Db().string() + suffix);
    std::filesystem::remove(dir_ / "UserData.json");
    std::filesystem::remove(dir_ / UserDataManager::journalFileName);
    engine::Preferences::DeleteAll();
    engine::Preferences::Save();
  }
}

TEST_F(WalletRecoveryTest, TempFilesLeftByKilledWritesGoAtStart) {
  const char* leftovers[] = {".UserData.json.tmp-a1B2c3", ".prefs.json.tmp-Zz0099",
                             ".WalletJournal.json.tmp-q1w2e3", ".UserData.Raririri.tmp-000000"};
  const char* kept[] = {"notes.txt", ".UserData.json.tmp-", "UserData.json.tmp-abc"};
  for (const char* name : leftovers) ASSERT_TRUE(engine::Files::WriteAtomic(dir_ / name, "x"));
  for (const char* name : kept) ASSERT_TRUE(engine::Files::WriteAtomic(dir_ / name, "x"));
  engine::Preferences::Reload();

  StartApp();
  engine::Preferences::HasKey("anything");  // the first use reads the file

  for (const char* name : leftovers) EXPECT_FALSE(engine::Files::Exists(dir_ / name)) << name;
  for (const char* name : kept) EXPECT_TRUE(engine::Files::Exists(dir_ / name)) << name;
}

}  // namespace
}  // namespace lumora::test
