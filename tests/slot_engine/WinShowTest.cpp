/*
 * Drives the win presentation of a slot built by the shared fixture and checks it by advancing the
 * app's clock. A show reports its end through the callback passed to it, so the tests set a flag
 * there and run the app until it turns true. Counters are caught midway by parsing their text back
 * to a number, then compared with the formatted final amount. The sprite animator test adds its
 * own object to the scene and needs no spin.
 */
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/slot_engine/AnimationConst.h"
#include "game/slot_engine/CustomImageSpriteAnimator.h"
#include "game/slot_engine/GameWinAnimationHandler.h"
#include "game/ui/CurrencyFormatter.h"
#include "tests/slot_engine/SlotFixture.h"

namespace SlotEngineTests {
namespace {

using Game::SlotEngine::AnimationConst;
using Game::SlotEngine::GameWinAnimationHandler;
using Game::SlotEngine::PayLineResult;
using Game::Utility::CurrencyFormatter;

class WinShowTest : public SlotFixture {
 protected:
  void SetUp() override {
    SlotFixture::SetUp();
    BuildSlot();
    show = scene.winShow;
  }
  GameWinAnimationHandler* show = nullptr;
};

// Each tier begins one coin above its limit: 100000 gets no show and 100001 gets BIG_WIN, and
// 175000 and 350000 divide the higher tiers in the same way.
TEST_F(WinShowTest, TierThresholdsPickTheShow) {
  struct Case {
    int32_t win;
    const char* state;  // nullptr: no show
  };
  const Case cases[] = {
      {100000, nullptr},
      {100001, AnimationConst::BIG_WIN},
      {175000, AnimationConst::BIG_WIN},
      {175001, AnimationConst::BIG_MEGA_WIN},
      {350000, AnimationConst::BIG_MEGA_WIN},
      {350001, AnimationConst::BIG_MEGA_EPIC_WIN},
  };
  for (const Case& c : cases) {
    // Back to idle, so that a state left by the previous case cannot pass for this case's show.
    show->winAnimator->Play(AnimationConst::IDLE);
    bool done = false;
    show->PlayWinTierShows(false, c.win, [&] { done = true; });
    // Without a show the callback has already run when the call returns, with no app step in
    // between.
    if (!c.state) {
      EXPECT_TRUE(done) << c.win;
      EXPECT_FALSE(show->myCanvas->ActiveSelf()) << c.win;
      continue;
    }
    EXPECT_FALSE(done) << c.win;
    EXPECT_TRUE(show->myCanvas->ActiveSelf()) << c.win;
    EXPECT_EQ(show->winAnimator->CurrentState(), c.state) << c.win;
    // The skipped show still needs app steps to reach its callback, and its canvas must be hidden
    // by then.
    show->SkipAnimation();
    ASSERT_TRUE(app.RunUntil([&] { return done; }, 10)) << c.win;
    EXPECT_FALSE(show->myCanvas->ActiveSelf());
  }
}

TEST_F(WinShowTest, FiveOfAKindShowsFirstUnlessTheLineHoldsAWild) {
  PayLineResult<FP> plain;
  plain.paylineSymbols = {FP::PIC1, FP::PIC1, FP::PIC1, FP::PIC1, FP::PIC1};
  PayLineResult<FP> wild = plain;
  wild.paylineSymbols[2] = FP::WILD;
  PayLineResult<FP> four = plain;
  four.paylineSymbols.pop_back();
  EXPECT_TRUE(GameWinAnimationHandler::HasFiveOfKind<FP>({plain}, FP::WILD));
  // Each line fails for its own reason: one has five symbols but a wild in the middle, the other
  // has only four symbols.
  EXPECT_FALSE(GameWinAnimationHandler::HasFiveOfKind<FP>({wild, four}, FP::WILD));

  bool done = false;
  // 200000 lies between 175001 and 350000, so BIG_MEGA_WIN has to follow the five-of-a-kind show.
  // The callback waits for both.
  show->PlayWinTierShows(true, 200000, [&] { done = true; });
  EXPECT_EQ(show->winAnimator->CurrentState(), AnimationConst::FIVE_OF_KIND);
  ASSERT_TRUE(app.RunUntil(
      [&] { return show->winAnimator->CurrentState() == AnimationConst::BIG_MEGA_WIN; }, 5));
  EXPECT_FALSE(done);
  EXPECT_GE(CountSounds("FiveOfKind"), 1);
}

TEST_F(WinShowTest, CounterRunsTheShowsLengthAndSkipJumpsToTheEnd) {
  bool done = false;
  show->PlayBig_Mega_EpicWinAnimation(400000, [&] { done = true; });
  app.RunFor(13);  // half of the epic counter's 26 s
  const int64_t half = CurrencyFormatter::ParseCurrency(show->wonCoinText->GetText());
  // An even count would stand at 400000 * 13 / 26 = 200000 here; the bounds leave 50000 on either
  // side for easing and frame steps.
  EXPECT_GT(half, 150000);
  EXPECT_LT(half, 250000);
  EXPECT_EQ(CountSounds("Epic Win"), 1);

  show->SkipAnimation();
  // A quarter of a second is enough for the text to reach the full amount, while the sound gets a
  // further second to fade to zero.
  app.RunFor(0.25);
  EXPECT_EQ(show->wonCoinText->GetText(), CurrencyFormatter::FormatCurrency(400000));
  app.RunFor(1.0);
  EXPECT_FLOAT_EQ(Game::SlotEngine::SlotAudio::Volume("Big Win Sound source"), 0.0f);
  EXPECT_FALSE(done);  // the show still ends through its last frame
  ASSERT_TRUE(app.RunUntil([&] { return done; }, 5));
  // A second skip only stops tweens and sound.
  show->SkipAnimation();
}

TEST_F(WinShowTest, WinsCountUpInTheControlPanel) {
  // PIC1 across the middle row pays its 5-count on line 0.
  game->baseSlotcheatMode = true;
  game->forcedGrid =
      GridOf(game->data, FP::S, {{1, 0, FP::PIC1}, {1, 1, FP::PIC1}, {1, 2, FP::PIC1}});
  // The last two reels show H in every row, so a run of PIC1 or S from the left ends at the third
  // reel.
  for (int reel = 3; reel < 5; ++reel) {
    for (int row = 0; row < 3; ++row) (*game->forcedGrid)[row][reel] = game->data.Icon(FP::H);
  }
  // Read before the spin starts, because the spin takes the stake from this same balance.
  const int64_t before = game->totalCurrentPlayerCoins;
  game->StartSpin();
  ASSERT_TRUE(RunUntilGrids(1));
  ASSERT_GT(game->lastWin, 0);
  const int64_t stake = int64_t{game->TotalPayLines()} * game->CurrentBetAmount();
  // The balance holds the whole win as soon as the grid is delivered, while the panel's text is
  // still counting up to it.
  EXPECT_EQ(game->totalCurrentPlayerCoins, before - stake + game->lastWin);
  engine::Text* win = scene.panel->totalWinText;
  app.RunFor(0.5);
  const int64_t midway = CurrencyFormatter::ParseCurrency(win->GetText());
  EXPECT_GT(midway, 0);
  EXPECT_LT(midway, game->lastWin);
  // Now 1.1 seconds after the grid, the count must have ended on the exact win.
  app.RunFor(0.6);
  EXPECT_EQ(win->GetText(), CurrencyFormatter::FormatCurrency(game->lastWin));
  EXPECT_EQ(scene.topPanel->totalGCText->GetText(),
            CurrencyFormatter::FormatCurrency(game->totalCurrentPlayerCoins));
}

TEST_F(WinShowTest, NonLoopingImageAnimatorCompletesOnceAndPlaysAgain) {
  engine::SceneObject* o = engine::SceneObject::Create("Frames", scene.root);
  auto* image = o->AddComponent<engine::Image>();
  auto* frames = o->AddComponent<Game::SlotEngine::CustomImageSpriteAnimator>();
  auto a = std::make_shared<engine::Sprite>();
  auto b = std::make_shared<engine::Sprite>();
  frames->animationSprites = {a, b};
  // With automatic start off, the completions counted below come only from the explicit Play
  // calls.
  frames->playOnStart = false;
  int completed = 0;
  auto sub =
      frames->Completed.Add([&](Game::SlotEngine::CustomImageSpriteAnimator*) { ++completed; });
  app.Step();
  frames->Play(false);
  EXPECT_FALSE(frames->IsCompleted);
  app.RunFor(0.5);
  EXPECT_EQ(completed, 1);
  EXPECT_TRUE(frames->IsCompleted);
  // On completion the frame index is back at 0 while the image keeps the last sprite, so the two
  // differ on purpose.
  EXPECT_EQ(frames->currentFrame, 0);
  EXPECT_EQ(image->GetSprite(), b);
  frames->Play(false);
  app.RunFor(0.5);
  EXPECT_EQ(completed, 2);
}

}  // namespace
}  // namespace SlotEngineTests
