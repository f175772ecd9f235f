// The wallet journal on its own: how a change is split for the backend, its ids, what a commit
// keeps, and an unreadable file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <limits>
#include <set>
#include <string>

#include "engine/platform/Files.h"
#include "game/progression/WalletJournal.h"

namespace lumora::test {
namespace {

using Game::Modules::User::CoinChange;
using Game::Modules::User::FreeSpinRun;
using Game::Modules::User::PendingSpin;
using Game::Modules::User::WalletJournal;

// Gives each test a folder of its own, named after the test and the process id, so parallel test
// processes do not meet in one file. Journals built on File() within a test share that file, which
// is how a second journal sees what an earlier one committed.
class WalletJournalTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("lumora-journal-" +
            std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
            std::to_string(::getpid()));
    // A folder left by an earlier process with the same id would otherwise hand its journal to
    // Load().
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::filesystem::path File() const { return dir_ / "WalletJournal.json"; }

  std::filesystem::path dir_;
};

TEST_F(WalletJournalTest, AChangeIsQueuedAsThirtyTwoBitPiecesThatAddUp) {
  constexpr int64_t kPiece = std::numeric_limits<int32_t>::max();
  // The largest total one change can report: kMaxPieces pieces, each filled to the 32-bit maximum.
  // Anything beyond it is cut off, not wrapped around.
  constexpr int64_t kMost = static_cast<int64_t>(WalletJournal::kMaxPieces) * kPiece;
  struct Case {
    int64_t delta;
    size_t pieces;
    int64_t reported;  // what the pieces add up to, signed
  };
  // -5,000,000,000 needs three pieces because two hold at most 4,294,967,294. The 64-bit minimum
  // has no positive counterpart in int64_t, so its size can't be found by plain negation; it must
  // still end at -kMost.
  const Case cases[] = {
      {0, 0, 0},
      {250, 1, 250},
      {-250, 1, -250},
      {kPiece, 1, kPiece},
      {kPiece + 1, 2, kPiece + 1},
      {-5'000'000'000, 3, -5'000'000'000},
      {std::numeric_limits<int64_t>::max(), WalletJournal::kMaxPieces, kMost},
      {std::numeric_limits<int64_t>::min(), WalletJournal::kMaxPieces, -kMost},
  };
  for (const Case& c : cases) {
    // Nothing is loaded or committed here, so each case starts from an empty outbox and the outbox
    // can be compared with just the pieces Queue returned.
    WalletJournal journal(File());
    const auto queued = journal.Queue(c.delta);
    EXPECT_EQ(queued.size(), c.pieces) << c.delta;
    int64_t sum = 0;
    for (const CoinChange& piece : queued) {
      EXPECT_GT(piece.amount, 0) << c.delta;
      // The amounts are positive and the direction is in the flag, so the sign is put back here,
      // in 64 bits because the total can exceed one piece.
      sum += piece.isSubtracting ? -int64_t{piece.amount} : int64_t{piece.amount};
    }
    EXPECT_EQ(sum, c.reported) << c.delta;
    EXPECT_EQ(journal.Outbox(), queued);
  }
}

TEST_F(WalletJournalTest, IdsNeverRepeatAcrossCommitsAndAreAcknowledgedOneByOne) {
  std::set<std::string> ids;
  std::string first;
  for (int run = 0; run < 3; ++run) {
    // Each pass stands for a new start of the game: it loads what the previous pass committed, so
    // an id sequence that began again would repeat an id in the set.
    WalletJournal journal(File());
    journal.Load();
    for (const CoinChange& c : journal.Queue(10)) {
      EXPECT_TRUE(ids.insert(c.id).second) << c.id;
      if (first.empty()) first = c.id;
    }
    ASSERT_TRUE(journal.Commit());
  }
  WalletJournal journal(File());
  journal.Load();
  EXPECT_EQ(journal.Outbox().size(), 3u);
  EXPECT_TRUE(journal.Acknowledge(first));
  // The id left the outbox with the first call, so a repeated answer finds nothing and removes no
  // other entry.
  EXPECT_FALSE(journal.Acknowledge(first));
  EXPECT_EQ(journal.Outbox().size(), 2u);
  // Another install has ids of its own.
  WalletJournal other(dir_ / "other.json");
  EXPECT_EQ(ids.count(other.Queue(10).at(0).id), 0u);
}

TEST_F(WalletJournalTest, ACommitKeepsOutboxBalanceStepAndSpinAndEraseForgetsThem) {
  WalletJournal journal(File());
  journal.Queue(-300);
  // The step matches the queued change: 1000 - 300 = 700.
  journal.balanceStep = WalletJournal::BalanceStep{1000, 700};
  journal.pendingSpin = PendingSpin{"GrillKing", 300, 120, 15, true};
  journal.freeSpinRun = FreeSpinRun{"Brew Haul", 20, R"({"level":2,"spinsLeft":4})", R"({"grid":[[1,2],[3,4]]})"};
  ASSERT_TRUE(journal.Commit());

  WalletJournal read(File());
  read.Load();
  EXPECT_EQ(read.Outbox(), journal.Outbox());
  EXPECT_EQ(read.balanceStep, journal.balanceStep);
  EXPECT_EQ(read.pendingSpin, journal.pendingSpin);
  EXPECT_EQ(read.freeSpinRun, journal.freeSpinRun);
  // Equal text also covers what the field comparisons above do not look at.
  EXPECT_EQ(read.ToJsonText(), journal.ToJsonText());
  // The slot's state is part of the document, not a string inside it.
  EXPECT_NE(engine::Files::ReadAll(File())->find(R"("state":{"level":2,"spinsLeft":4})"),
            std::string::npos);

  // A run that has not begun keeps its empty state and has drawn nothing.
  read.freeSpinRun->state.clear();
  read.freeSpinRun->drawn.clear();
  ASSERT_TRUE(read.Commit());
  WalletJournal again(File());
  again.Load();
  EXPECT_EQ(again.freeSpinRun, (FreeSpinRun{"Brew Haul", 20, "", ""}));

  again.Erase();
  EXPECT_FALSE(engine::Files::Exists(File()));
  EXPECT_TRUE(again.Outbox().empty());
  EXPECT_FALSE(again.pendingSpin);
  EXPECT_FALSE(again.freeSpinRun);
}

TEST_F(WalletJournalTest, AnUnreadableFileIsKeptAsideAndTheJournalStartsEmpty) {
  // In order: no text, cut-off JSON, a root that is not an object, a negative sequence, an outbox
  // entry with only an id, and a free spin run with a bet of 1e12. One bad part rejects the whole
  // document, even where the outbox beside it is readable.
  const std::string contents[] = {"",
                                  "{",
                                  "[]",
                                  R"({"device":"d","nextSequence":-1,"outbox":[]})",
                                  R"({"device":"d","nextSequence":3,"outbox":[{"id":"x"}]})",
                                  R"({"device":"d","nextSequence":3,"outbox":[],)"
                                  R"("freeSpinRun":{"slot":"Brew Haul","bet":1e12,"state":""}})"};
  for (const std::string& content : contents) {
    // Emptied for each content, so the count below finds only the file this load put aside.
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    ASSERT_TRUE(engine::Files::WriteAtomic(File(), content));
    WalletJournal journal(File());
    journal.Load();
    EXPECT_TRUE(journal.Outbox().empty()) << content;
    EXPECT_FALSE(journal.pendingSpin) << content;
    EXPECT_FALSE(journal.freeSpinRun) << content;
    EXPECT_FALSE(engine::Files::Exists(File())) << content;
    size_t aside = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir_))
      aside += entry.path().filename().string().starts_with("WalletJournal.json.corrupt-");
    EXPECT_EQ(aside, 1u) << content;
  }
}

TEST_F(WalletJournalTest, ChangesNotYetSentJoinSoAnOfflineOutboxStaysShort) {
  auto signedSum = [](const std::vector<CoinChange>& outbox) {
    int64_t sum = 0;
    for (const CoinChange& c : outbox)
      sum += c.isSubtracting ? -int64_t{c.amount} : int64_t{c.amount};
    return sum;
  };
  struct Case {
    const char* name;
    std::vector<int64_t> deltas;
    size_t entries;
  };
  // Changes of opposite sign net out, and stakes join stakes. The first row runs -250, -150, -400,
  // -650, -50, -300, -300, -550 and stays one entry. In the fourth, 400 - 100 leaves 300 beside
  // the first 300. In the last, 4,000,000,000 would not fit a 32-bit amount.
  const Case cases[] = {
      {"stakes and wins of many spins", {-250, 100, -250, -250, 600, -250, 0, -250}, 1},
      {"a win cancelled by stakes", {500, -250, -250}, 0},
      {"wins never join wins", {300, 400}, 2},
      {"a stake after two wins joins the last", {300, 400, -100}, 2},
      {"beyond 32 bits starts a new change", {-2'000'000'000, -2'000'000'000}, 2},
  };
  for (const Case& c : cases) {
    WalletJournal journal(File());
    int64_t total = 0;
    for (int64_t d : c.deltas) {
      journal.Queue(d);
      total += d;
    }
    EXPECT_EQ(journal.Outbox().size(), c.entries) << c.name;
    EXPECT_EQ(signedSum(journal.Outbox()), total) << c.name;
  }

  // A change handed to the backend, or one read back after a restart, is never touched again.
  WalletJournal journal(File());
  const CoinChange sent = journal.Queue(-250).at(0);
  // Without this mark the next stake would join the first as one entry of 500, under an id the
  // backend may already have counted.
  journal.MarkHandedOver(sent.id);
  journal.Queue(-250);
  ASSERT_EQ(journal.Outbox().size(), 2u);
  EXPECT_EQ(journal.Outbox()[0], sent);
  ASSERT_TRUE(journal.Commit());
  WalletJournal reread(File());
  reread.Load();
  // The second stake was never marked as handed over, yet after Load() it stays closed too: a
  // third entry appears instead of a joined 500.
  reread.Queue(-250);
  EXPECT_EQ(reread.Outbox().size(), 3u);
}
}  // namespace
}  // namespace lumora::test
