// A staked spin goes to disk with what it will pay, so that a crash before its round ends can be
// settled by paying exactly that; a spin that unlocks free spins is written without an outcome.
#include <nlohmann/json.hpp>

#include "engine/platform/Files.h"
#include "engine/platform/Platform.h"
#include "tests/themes_common/SlotWayFixture.h"

namespace ThemeTests {
namespace {

using DrawnOutcomeTest = SlotWayFixture;

// The spin in play as the wallet's journal file holds it (null when none).
nlohmann::json PendingSpinOnDisk() {
  const auto text = engine::Files::ReadAll(engine::Platform::DataDir() / "WalletJournal.json");
  if (!text) return nullptr;
  const auto journal = nlohmann::json::parse(*text, nullptr, false);
  return journal.is_object() && journal.contains("pendingSpin") ? journal["pendingSpin"]
                                                                : nlohmann::json();
}

TEST_P(DrawnOutcomeTest, TheStakeIsWrittenWithWhatTheRoundThenPays) {
  ASSERT_NO_FATAL_FAILURE(EnterSlot());
  struct Case {
    const char* name;
    SlotGrid grid;
    bool outcomeKnown;
  };
  // The unlock last: its run would hold the next spins.
  const Case cases[] = {{"LineWin", Grid(true), true},
                        {"NoWin", Grid(false), true},
                        {"FreeSpinUnlock", ScatterGrid(), false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(RunUntil([] { return Usable("Canvas/ControlPanel/SpinButton"); }, 20));
    game->controller->SetResultData(c.grid);
    const int64_t before = Wallet();
    ASSERT_TRUE(app.Tap("Canvas/ControlPanel/SpinButton"));
    ASSERT_TRUE(RunUntil([] { return PendingSpinOnDisk().is_object(); }, 2));
    const nlohmann::json written = PendingSpinOnDisk();
    EXPECT_EQ(written.value("stake", int64_t{-1}), Stake()) << written;
    if (!c.outcomeKnown) {
      EXPECT_FALSE(written.contains("win")) << written;
      continue;
    }
    ASSERT_TRUE(written.contains("win")) << written;
    ASSERT_TRUE(RunUntil([] { return PendingSpinOnDisk().is_null(); }, 20));
    EXPECT_EQ(written["win"].get<int64_t>(), Wallet() - before + Stake());
  }
}

// One way into each slot.
INSTANTIATE_TEST_SUITE_P(EverySlot, DrawnOutcomeTest,
                         ::testing::Values(kWays[0], kWays[2], kWays[4]), WayName);

}  // namespace
}  // namespace ThemeTests
