#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "game/math/ReelStrip.h"
#include "game/math/ReplacementMap.h"
#include "game/slot_engine/AnticipationWhirlAnimationHandler.h"
#include "game/slot_engine/SlotAudio.h"
#include "tests/slot_engine/SlotFixture.h"

namespace SlotEngineTests {
namespace {

using Game::GlobalConstants::SlotType;
using Game::SlotEngine::ControlPanelView;
using Game::SlotEngine::ScatterSound;
using Game::SlotEngine::SlotGameController;

class ReelStopsTest : public SlotFixture {
 protected:
  // Game time at which each reel stopped (its result reported), in stop order.
  struct Stop {
    int reel;
    double time;
  };
  // Starts a spin and polls the reels after each frame until the grid is delivered. Reels that
  // stop within the same frame are listed by index. The loop also gives up once the game time
  // reaches 60 s, and deliveredAt then holds that time, so callers check the number of stops
  // first.
  std::vector<Stop> SpinAndRecordStops(double* deliveredAt = nullptr) {
    std::vector<Stop> stops;
    std::vector<bool> turning(5, true);
    // Compared with the count before this spin, so the helper also works after earlier spins.
    const int before = game->gridsDelivered;
    game->StartSpin();
    while (game->gridsDelivered == before && engine::Time::GameTime() < 60) {
      app.Step();
      for (int r = 0; r < 5; ++r) {
        if (turning[r] && !Reel(r)->IsTurning()) {
          turning[r] = false;
          stops.push_back({r, engine::Time::GameTime()});
        }
      }
    }
    if (deliveredAt) *deliveredAt = engine::Time::GameTime();
    return stops;
  }

  // Scatters of a test grid on the given reels (middle row), other cells never forming a line.
  void PlaceScatters(std::vector<int> reels) {
    Game::SlotEngine::SlotGrid grid = Columns();
    for (int r : reels) grid[1][r] = game->data.Icon(FP::SCAT);
    game->baseSlotcheatMode = true;
    game->forcedGrid = grid;
  }
  // What the whirls and the music do while a spin runs with the shipped timings.
  struct Anticipation {
    std::vector<bool> lit = std::vector<bool>(5, false);
    std::vector<double> litAt = std::vector<double>(5, -1);
    std::vector<double> offAt = std::vector<double>(5, -1);  // its whirl starts fading out
    double lastWhirlOffAt = -1;
    double musicDownAt = -1, musicBackAt = -1;
    std::vector<Stop> stops;
  };
  Anticipation SpinAndWatchAnticipation() {
    Anticipation a;
    std::vector<bool> turning(5, true);
    game->StartSpin();
    while (game->gridsDelivered == 0 && engine::Time::GameTime() < 60) {
      app.Step();
      const double now = engine::Time::GameTime();
      for (int r = 0; r < 5; ++r) {
        const float alpha = scene.whirls[r]->anticipationWhirls[0]->Alpha();
        if (alpha > 0.5f && !a.lit[r]) {
          a.lit[r] = true;
          a.litAt[r] = now;
        }
        if (a.lit[r] && a.offAt[r] < 0 && alpha < 0.99f && now > a.litAt[r] + 0.6) {
          a.offAt[r] = now;
          a.lastWhirlOffAt = std::max(a.lastWhirlOffAt, now);
        }
        if (turning[r] && !Reel(r)->IsTurning()) {
          turning[r] = false;
          a.stops.push_back({r, now});
        }
      }
      const float music = Game::SlotEngine::SlotAudio::Volume("BG music source");
      if (music < 0.5f && a.musicDownAt < 0) a.musicDownAt = now;
      if (music > 0.99f && a.musicDownAt >= 0 && a.musicBackAt < 0) a.musicBackAt = now;
    }
    return a;
  }
  Game::SlotEngine::SlotGrid Columns() const {
    const FP columns[5] = {FP::S, FP::C, FP::D, FP::H, FP::PIC5};
    Game::SlotEngine::SlotGrid grid(3);
    for (auto& row : grid) {
      for (FP c : columns) row.push_back(game->data.Icon(c));
    }
    return grid;
  }
};

TEST_F(ReelStopsTest, WithoutScatterEachReelStopsTimeBetweenReelsAfterThePrevious) {
  BuildSlot();
  // No symbol has this code, so scatters that happen to be drawn cannot start an anticipation and
  // stretch the gaps measured below.
  Grid()->scatterSymbolCode = -1;
  const auto& cfg = Grid()->slotConfig;
  double delivered = 0;
  const auto stops = SpinAndRecordStops(&delivered);
  ASSERT_EQ(stops.size(), 5u);
  const double frame = app.FrameSeconds();
  const double landing = 4 * cfg.SPEED + 0.4;  // one turn of the 4-cell ring, then the bounce
  // Works back from the first stop to the moment the spin began, which should lie within the first
  // few frames of game time.
  const double start = stops[0].time - (cfg.SPIN_TIME + landing);
  EXPECT_GE(start, -frame);
  EXPECT_LE(start, 5 * frame);  // each cell step and bounce leg ends on a frame
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(stops[i].reel, i);
    if (i > 0) {
      EXPECT_NEAR(stops[i].time - stops[i - 1].time, cfg.TIME_BW_REELS, 3 * frame);
    }
  }
  // The grid is handed to the game one second after the last reel has stopped.
  EXPECT_NEAR(delivered - stops[4].time, 1.0, 2 * frame);
}

// With the shipped timings a reel is told to stop before the previous one has landed: the
// scatters it lands on count from that moment.
TEST_F(ReelStopsTest, TwoScattersStartAnticipationExceptOnTheFourthReelOfFiestaParade) {
  BuildSlot();
  PlaceScatters({0, 1});
  const auto& cfg = Grid()->slotConfig;
  ASSERT_LT(cfg.TIME_BW_REELS, 4 * cfg.SPEED + 0.4) << "the shipped reels overlap their landings";
  const Anticipation a = SpinAndWatchAnticipation();
  ASSERT_EQ(a.stops.size(), 5u);
  EXPECT_EQ(a.lit, (std::vector<bool>{false, false, true, false, true}));
  EXPECT_EQ(CountSounds("Scatter Mystery"), 2);
  const auto& stops = a.stops;
  // Reel 2 waits whole seconds of gridAnimTime before its stop; the next reel waits for the
  // anticipation to end.
  const double frame = app.FrameSeconds();
  EXPECT_NEAR(stops[2].time - stops[1].time, cfg.TIME_BW_REELS + std::floor(Grid()->gridAnimTime),
              3 * frame);
  EXPECT_NEAR(stops[3].time - stops[2].time,
              cfg.TIME_BW_REELS + Grid()->gridAnimTime - std::floor(Grid()->gridAnimTime),
              3 * frame + cfg.SPEED);
  // The fifth reel's whirl follows the third's; the music stays down across the fourth reel
  // and comes back only after the last whirl.
  EXPECT_NEAR(a.litAt[4] - a.litAt[2], 2 * cfg.TIME_BW_REELS + Grid()->gridAnimTime, 0.1);
  ASSERT_GE(a.musicDownAt, 0);
  EXPECT_LE(a.musicDownAt, a.litAt[2]);
  EXPECT_GE(a.musicBackAt, a.lastWhirlOffAt - frame);
  EXPECT_GT(a.musicBackAt, a.litAt[4] + Grid()->gridAnimTime - 0.1);
  // The scatters themselves play the rising scatter sounds, in stop order.
  EXPECT_EQ(CountSounds("Scatter Donk A"), 1);
  EXPECT_EQ(CountSounds("Scatter Donk B"), 1);
}

TEST_F(ReelStopsTest, BrewHaulRulesAnticipateEveryReelAfterTwoScatters) {
  BuildSlot();
  SlotGameController::slotType = SlotType::BrewHaul;
  PlaceScatters({0, 1});
  const auto& cfg = Grid()->slotConfig;
  const Anticipation a = SpinAndWatchAnticipation();
  EXPECT_EQ(a.lit, (std::vector<bool>{false, false, true, true, true}));
  // Each whirl starts the next one reel's wait later; the music returns after the last.
  for (int r = 3; r < 5; ++r) {
    EXPECT_NEAR(a.litAt[r] - a.litAt[r - 1], cfg.TIME_BW_REELS + Grid()->gridAnimTime, 0.1)
        << "reel " << r;
  }
  EXPECT_GT(a.musicBackAt, a.litAt[4] + Grid()->gridAnimTime - 0.1);
}

// One scatter on the first two reels is not enough; nor are two that land only from the third.
TEST_F(ReelStopsTest, NoAnticipationWithoutTwoScattersBeforeTheReel) {
  struct Case {
    std::vector<int> scatters;
    std::vector<bool> lit;
  };
  const Case cases[] = {
      {{0}, {false, false, false, false, false}},
      {{0, 2}, {false, false, false, false, true}},  // FiestaParade skips the fourth reel
      {{3, 4}, {false, false, false, false, false}},
  };
  for (const Case& c : cases) {
    BuildSlot();
    PlaceScatters(c.scatters);
    EXPECT_EQ(SpinAndWatchAnticipation().lit, c.lit) << c.scatters.size() << " scatters";
    engine::Engine::Reset();
  }
}

TEST_F(ReelStopsTest, ScatterOnTheLastReelAloneClicksLikeAnyStop) {
  BuildSlot();
  PlaceScatters({4});
  game->StartSpin();
  ASSERT_TRUE(RunUntilGrids(1));
  // One click per reel: the scatter on reel 4 gets the ordinary stop sound in place of its own.
  EXPECT_EQ(CountSounds("Reel Spin"), 5);
  EXPECT_EQ(CountSounds("Scatter Donk A"), 0);
}

TEST_F(ReelStopsTest, ScatterSoundNamesFollowTheSlotType) {
  struct Case {
    SlotType slot;
    std::vector<std::string> names;  // for scatter numbers 0..6
  };
  // Past the last name, GrillKing and BrewHaul fall back to their first sound, while FiestaParade
  // stays on its third. None has a single sound for any number.
  const Case cases[] = {
      {SlotType::GrillKing,
       {"Scatter1", "Scatter2", "Scatter3", "Scatter4", "Scatter5", "Scatter1", "Scatter1"}},
      {SlotType::BrewHaul,
       {"ScatterDonk_a", "ScatterDonk_b", "ScatterDonk_c", "ScatterDonk_d", "ScatterDonk_e",
        "ScatterDonk_a", "ScatterDonk_a"}},
      {SlotType::FiestaParade,
       {"Scatter Donk A", "Scatter Donk B", "Scatter Donk C", "Scatter Donk C", "Scatter Donk C",
        "Scatter Donk C", "Scatter Donk C"}},
      {SlotType::None,
       {"Scatter1", "Scatter1", "Scatter1", "Scatter1", "Scatter1", "Scatter1", "Scatter1"}},
  };
  for (const Case& c : cases) {
    SlotGameController::slotType = c.slot;
    // The scatter number is shared state that grows with each play, so without the reset a slot
    // would continue where the previous one ended.
    ScatterSound::ResetScatterSound();
    sounds.clear();
    for (size_t i = 0; i < c.names.size(); ++i) ScatterSound::PlayScatterSound();
    ASSERT_EQ(sounds.size(), c.names.size());
    for (size_t i = 0; i < c.names.size(); ++i) {
      EXPECT_EQ(sounds[i].clip, c.names[i]) << static_cast<int>(c.slot) << " #" << i;
      EXPECT_EQ(sounds[i].source, "Scatter Sound source");
    }
  }
}

TEST_F(ReelStopsTest, ManualStopEndsAllReelsWithinAFewFramesAndOnlyTheLastClicks) {
  BuildSlot();
  game->baseSlotcheatMode = true;
  game->forcedGrid = Columns();
  game->StartSpin();
  app.RunFor(0.5);
  // Drops what played during the first half second, so that only sounds caused by the manual stop
  // are counted.
  sounds.clear();
  ASSERT_TRUE(app.Tap("Canvas/ControlPanel/SpinButton"));
  // The frame limit is one step for each of the 4 ring cells, the 0.4 s bounce and 2 spare frames:
  // about 4 + 24 + 2 = 30 at 60 frames a second.
  const int cells = 4;
  const int bounceFrames = static_cast<int>(std::ceil(0.4 / app.FrameSeconds()));
  int frames = 0;
  // The cap of 200 turns a reel that never stops into a failed check instead of an endless loop.
  while (Grid()->AnyReelTurning() && frames < 200) {
    app.Step();
    ++frames;
  }
  EXPECT_LE(frames, cells + bounceFrames + 2);
  EXPECT_EQ(CountSounds("Reel Spin"), 1);
  ASSERT_TRUE(RunUntilGrids(1, 3));
  EXPECT_EQ(game->lastGrid[1][0].code, ToInt(FP::S));  // the forced grid still lands
}

// Visible cells are the strip's window at the drawn offset, read by game/math.
TEST_F(ReelStopsTest, VisibleCellsAreTheStripWindowAtTheDrawnOffset) {
  BuildSlot();
  for (int spin = 0; spin < 6; ++spin) {
    game->StartSpin();
    ASSERT_TRUE(RunUntilGrids(1));
    // The replacement drawn for STACK this spin, as the reels hold it.
    int32_t stack = -1;
    // Replaceable cells already hold the symbol drawn for this spin, so reel 0 reveals it. The
    // same replacement is then applied to all five strips.
    for (const auto& e : Reel(0)->reelSetupIcons) {
      if (e.isReplacable == 1) stack = e.code;
    }
    ASSERT_NE(stack, -1);
    Game::Math::ReplacementMap map;
    map.Add(ToInt(FP::STACK), stack);
    const auto symbols = game->data.symbols.ToMathSymbols();
    for (int r = 0; r < 5; ++r) {
      std::vector<int32_t> codes;
      for (FP c : game->data.reels.reelSetupSymbols[r].symbols) codes.push_back(ToInt(c));
      // The strip is rebuilt from the configured symbols and not read from the reel, so the
      // comparison checks the reel against an independent calculation.
      const auto strip = Game::Math::ReelStrip::Build(codes, map, symbols);
      Game::Math::Cell window[3];
      strip.ReadWindow(Reel(r)->StopOffset(), 3, window);
      for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(game->lastGrid[row][r].code, window[row].code)
            << "spin " << spin << " reel " << r << " row " << row;
      }
    }
  }
}

// Whole spins through the reel components: each reel's stops are uniform over its strip and
// independent of its neighbour's.
TEST_F(ReelStopsTest, DrawnStopsAreUniformPerReelAndIndependentBetweenReels) {
  // Short times, no gap between reels and frames of 0.05 s keep several hundred spins quick, and
  // the large balance keeps the bets covered throughout.
  Game::SlotEngine::SlotConfigSO fast;
  fast.SPEED = 0.05f;
  fast.SPIN_TIME = 0.05f;
  fast.TIME_BW_REELS = 0.0f;
  fast.autoSpinCount = {10};
  BuildSlot(1'000'000'000, &fast);
  Grid()->scatterSymbolCode = -1;
  game->presentationSeconds = 0;
  app.SetFrameSeconds(0.05);
  const int L0 = static_cast<int>(Reel(0)->reelSetupIcons.size());
  // Gives each stop of reel 0 an expected count of 8, enough for the chi-square approximation to
  // hold.
  const int spins = 8 * L0;
  std::vector<std::vector<int>> counts(5);
  for (int r = 0; r < 5; ++r) counts[r].assign(Reel(r)->reelSetupIcons.size(), 0);
  std::map<std::pair<int, int>, int> pairs;  // quarters of reels 0 and 1
  for (int s = 0; s < spins; ++s) {
    game->StartSpin();
    ASSERT_TRUE(app.RunUntil([&] { return !game->isSpinning; }, 10));
    // Cuts a win show short and then waits for it to end, so that the next StartSpin meets an idle
    // slot.
    if (auto* show = Game::SlotEngine::GameWinAnimationHandler::Instance()) show->SkipAnimation();
    app.RunUntil([&] { return !game->isPlayingAnimation; }, 40);
    for (int r = 0; r < 5; ++r) ++counts[r][Reel(r)->StopOffset()];
    // Integer division maps an offset to a quarter from 0 to 3: on a strip of 40 cells, offset 9
    // gives 36 / 40 = 0 and offset 39 gives 156 / 40 = 3.
    const int q0 = Reel(0)->StopOffset() * 4 / L0;
    const int q1 = Reel(1)->StopOffset() * 4 / static_cast<int>(counts[1].size());
    ++pairs[{q0, q1}];
  }
  for (int r = 0; r < 5; ++r) {
    // Uniform stops would each be hit spins / length times. The statistic sums the squared
    // deviations over that value, with one degree of freedom fewer than there are stops.
    const double expected = static_cast<double>(spins) / counts[r].size();
    double chi = 0;
    for (int c : counts[r]) chi += (c - expected) * (c - expected) / expected;
    const double df = counts[r].size() - 1.0;
    // Upper 0.1 % point of chi-square (Wilson-Hilferty).
    const double z = 3.09;
    // For 9 degrees of freedom this formula gives about 28.1, close to the exact 27.88 used at the
    // end. The seeded Random makes the outcome repeat from run to run.
    const double critical = df * std::pow(1 - 2 / (9 * df) + z * std::sqrt(2 / (9 * df)), 3);
    EXPECT_LT(chi, critical) << "reel " << r;
  }
  // Independence: 4 x 4 contingency of the two reels' quarters, 9 degrees of freedom.
  std::vector<double> rows(4, 0), cols(4, 0);
  for (auto& [k, n] : pairs) {
    rows[k.first] += n;
    cols[k.second] += n;
  }
  double chi = 0;
  for (int a = 0; a < 4; ++a) {
    for (int b = 0; b < 4; ++b) {
      // If the reels are independent, a pair is expected row total times column total over spins
      // times. A pair that never occurred counts as 0.
      const double e = rows[a] * cols[b] / spins;
      const double o = pairs.count({a, b}) ? pairs[{a, b}] : 0;
      chi += (o - e) * (o - e) / e;
    }
  }
  EXPECT_LT(chi, 27.88);
}

}  // namespace
}  // namespace SlotEngineTests
