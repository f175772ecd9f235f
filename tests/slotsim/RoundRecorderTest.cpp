// Quiet rounds counted in bulk against the same rounds recorded one by one.
#include <gtest/gtest.h>

#include "tools/slotsim/RunTotals.h"

namespace Game::Slotsim {
namespace {

// A few rounds with wins and a free-spin run, so cycles are open or closed as the game left them.
void Played(RoundRecorder& rec, bool renewed) {
  rec.BaseSpin(500, false);
  rec.EndRound(renewed);
  rec.BaseSpin(0, false);
  rec.EndRound(renewed);
  rec.BaseSpin(0, false);
  rec.FeatureStarted(2);
  rec.FreeSpin(250, 500, false);
  rec.EndRound(true);
  rec.BaseSpin(120000, true);
  rec.EndRound(renewed);
}

void ExpectSame(const RunTotals& a, const RunTotals& b) {
  EXPECT_EQ(a.rounds, b.rounds);
  EXPECT_EQ(a.baseHits, b.baseHits);
  EXPECT_EQ(a.baseWin, b.baseWin);
  EXPECT_EQ(a.featureWin, b.featureWin);
  EXPECT_EQ(a.buckets, b.buckets);
  EXPECT_EQ(a.tierSpins, b.tierSpins);
  EXPECT_EQ(a.fiveOfKind, b.fiveOfKind);
  EXPECT_EQ(a.cycles, b.cycles);
  EXPECT_TRUE(a.sumN2 == b.sumN2 && a.sumB2 == b.sumB2 && a.sumF2 == b.sumF2 &&
              a.sumBF == b.sumBF && a.sumBN == b.sumBN && a.sumFN == b.sumFN);
  EXPECT_TRUE(a.roundWinSquares == b.roundWinSquares);
  EXPECT_EQ(a.maxRoundWin, b.maxRoundWin);
}

TEST(RoundRecorderTest, QuietRoundsCountAsTheSameRoundsOneByOne) {
  for (const bool renewed : {false, true}) {
    for (const int64_t quiet : {0, 1, 7}) {
      SCOPED_TRACE(testing::Message() << (renewed ? "renewed" : "kept") << " x" << quiet);
      RunTotals bulk, single;
      RoundRecorder a(bulk, 250), b(single, 250);
      Played(a, renewed);
      Played(b, renewed);
      a.QuietRounds(quiet, renewed);
      for (int64_t i = 0; i < quiet; ++i) {
        b.BaseSpin(0, false);
        b.EndRound(renewed);
      }
      // A win after them closes the cycle they belong to.
      Played(a, renewed);
      Played(b, renewed);
      a.EndSession();
      b.EndSession();
      ExpectSame(bulk, single);
    }
  }
}

// Wins at and around the bucket bounds (stake 250), the tier bounds and none, each after a
// closed cycle and after one left open, in rounds that renew the game and rounds that keep it.
TEST(RoundRecorderTest, BaseRoundsCountAsBaseSpinsEndingTheirRound) {
  struct Case {
    int32_t win;
    bool five;
  };
  const Case cases[] = {{0, false},         {0, true},      {1, false},      {249, false},
                        {250, false},       {251, true},    {499, false},    {500, false},
                        {12500, false},     {100001, true}, {350001, false}, {250000000, false},
                        {2000000000, false}};
  for (const bool renewed : {true, false}) {
    for (const bool openCycle : {false, true}) {
      for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.win << (c.five ? " five" : "")
                     << (openCycle ? " after an open cycle" : "") << (renewed ? "" : " kept"));
        RunTotals fast, single;
        RoundRecorder a(fast, 250), b(single, 250);
        Played(a, !openCycle);
        Played(b, !openCycle);
        a.BaseRound(c.win, c.five, renewed);
        b.BaseSpin(c.win, c.five);
        b.EndRound(renewed);
        a.BaseRound(c.win, c.five, renewed);  // and once more with the cycle as it left it
        b.BaseSpin(c.win, c.five);
        b.EndRound(renewed);
        a.EndSession();
        b.EndSession();
        ExpectSame(fast, single);
      }
    }
  }
  // The first bucket whose bound is above the win; bucket 0 for none. Stakes that are and are
  // not powers of two put the bounds at and off the edges of the win's bit length.
  for (const int64_t stake : {1, 150, 250, 256}) {
    for (const Case& c : cases) {
      for (const int32_t win : {c.win, c.win + 1, c.win - 1}) {
        if (win < 0) continue;
        SCOPED_TRACE(testing::Message() << win << " at stake " << stake);
        RunTotals one;
        RoundRecorder(one, stake).BaseRound(win, c.five);
        size_t bucket = 0;
        if (win != 0) {
          bucket = 1;
          while (win / stake >= kBucketBounds[bucket]) ++bucket;
        }
        EXPECT_EQ(one.buckets[bucket], 1);
      }
    }
  }
}

}  // namespace
}  // namespace Game::Slotsim
