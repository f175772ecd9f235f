// A staked spin goes to disk with what it will pay, so that a crash before its round ends can be
// settled by paying exactly that; a spin that unlocks free spins is written without an outcome.
#include <nlohmann/json.hpp>

#include "engine/platform/Files.h"
#include "engine/platform/Platform.h"
#include "tests/themes_common/SlotWayFixture.h"

namespace ThemeTests {
namespace {

using DrawnOutcomeTest = SlotWayFixture;

// The wallet's journal file as written (null when none).
nlohmann::json JournalOnDisk() {
  const auto text = engine::Files::ReadAll(engine::Platform::DataDir() / "WalletJournal.json");
  if (!text) return nullptr;
  const auto journal = nlohmann::json::parse(*text, nullptr, false);
  return journal.is_object() ? journal : nlohmann::json();
}

// The spin in play as the journal file holds it (null when none).
nlohmann::json PendingSpinOnDisk() {
  const nlohmann::json journal = JournalOnDisk();
  return journal.is_object() && journal.contains("pendingSpin") ? journal["pendingSpin"]
                                                                : nlohmann::json();
}

TEST_P(DrawnOutcomeTest, TheStakeIsWrittenWithWhatTheRoundThenPays) {
  ASSERT_NO_FATAL_FAILURE(EnterSlot());
  struct Case {
    const char* name;
    SlotGrid grid;
    bool unlocks;
  };
  // The unlock last: its run would hold the next spins.
  const Case cases[] = {{"LineWin", Grid(true), false},
                        {"NoWin", Grid(false), false},
                        {"FreeSpinUnlock", ScatterGrid(), true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(RunUntil([] { return Usable("Canvas/ControlPanel/SpinButton"); }, 20));
    game->controller->SetResultData(c.grid);
    const int64_t before = Wallet();
    ASSERT_TRUE(app.Tap("Canvas/ControlPanel/SpinButton"));
    ASSERT_TRUE(RunUntil([] { return PendingSpinOnDisk().is_object(); }, 2));
    const nlohmann::json written = PendingSpinOnDisk();
    EXPECT_EQ(written.value("stake", int64_t{-1}), Stake()) << written;
    EXPECT_EQ(written.value("unlocksFreeSpins", false), c.unlocks) << written;
    ASSERT_TRUE(written.contains("win")) << written;
    ASSERT_TRUE(RunUntil([] { return PendingSpinOnDisk().is_null(); }, 20));
    EXPECT_EQ(written["win"].get<int64_t>(), Wallet() - before + Stake());
    // The unlocking spin's round hands its run to the journal in the same write.
    const nlohmann::json journal = JournalOnDisk();
    EXPECT_EQ(journal.contains("freeSpinRun"), c.unlocks) << journal;
    if (c.unlocks) {
      EXPECT_EQ(journal["freeSpinRun"].value("bet", 0), game->SpinBetAmount()) << journal;
    }
  }
}

// One way into each slot.
INSTANTIATE_TEST_SUITE_P(EverySlot, DrawnOutcomeTest,
                         ::testing::Values(kWays[0], kWays[2], kWays[4]), WayName);

}  // namespace
}  // namespace ThemeTests
