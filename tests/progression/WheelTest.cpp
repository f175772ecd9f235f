// The prize wheel: the weighted pick, where the disc comes to rest, the swipe, and the wheel
// view's lock, storage and pay-out over a frozen wall clock.
#include <algorithm>
#include <cmath>
#include <map>

#include "engine/core/SceneObject.h"
#include "game/progression/DateTimeText.h"
#include "game/progression/wheel/FortuneWheel.h"
#include "game/scenes/LobbyWheelLock.h"
#include "game/ui/CurrencyFormatter.h"
#include "game/ui/MiscPanelView.h"
#include "tests/progression/WheelFixture.h"

namespace lumora::test {
namespace {

using BriskPackage::FortuneWheel::FortuneWheel;
using BriskPackage::FortuneWheel::WheelInputHandler;
using BriskPackage::FortuneWheel::WheelPiece;
using BriskPackage::FortuneWheel::WheelPieceView;
using namespace std::chrono_literals;

// Amounts rise by 1000 per piece, so Pieces({10, 0, 30}) pays 1000, 2000 and 3000. Index is left
// unset here, although the tests read it from the piece that the end event carries.
std::vector<WheelPiece> Pieces(const std::vector<float>& chances) {
  std::vector<WheelPiece> pieces;
  for (size_t i = 0; i < chances.size(); ++i) {
    WheelPiece p;
    p.Label = "P" + std::to_string(i);
    p.Amount = static_cast<int32_t>(1000 * (i + 1));
    p.Chance = chances[i];
    pieces.push_back(p);
  }
  return pieces;
}

// A bare wheel with piece pictures, started.
class WheelTest : public ::testing::Test {
 protected:
  // Engine state is reached through static calls and would outlive a test, hence the reset on both
  // sides of it.
  void SetUp() override {
    engine::Engine::Reset();
    engine::Assets::SetFilesRequired(false);
  }
  void TearDown() override { engine::Engine::Reset(); }

  // `seeded`: a fixed seed for repeatable picks; otherwise the wheel's own.
  FortuneWheel* MakeWheel(const std::vector<float>& chances, bool seeded = true) {
    engine::SceneObject* disc = engine::SceneObject::Create("Disc");
    // The pieces hang below the disc, which is both the wheel's own object and its wheelCircle, so
    // turning the disc carries the pictures round with it.
    engine::SceneObject* pieces = engine::SceneObject::Create("Pieces", disc);
    auto* wheel = disc->AddComponent<FortuneWheel>();
    wheel->wheelPieces = Pieces(chances);
    if (seeded) wheel->random.seed(20260302);
    wheel->wheelCircle = disc;
    wheel->wheelPiecesParent = pieces;
    // Keeps each view in creation order, which is what lets a test use a piece's index to look it
    // up in `views`.
    wheel->wheelPieceTemplate = [this](engine::SceneObject* parent) {
      engine::SceneObject* piece = engine::SceneObject::Create("Piece", parent);
      engine::SceneObject* rect = engine::SceneObject::Create("Rect", piece);
      // y grows downwards, so -200 puts the picture above the piece's origin. The rest-position
      // test looks for this same offset from the centre.
      rect->SetPosition({0, -200});
      auto* view = piece->AddComponent<WheelPieceView>();
      views.push_back(view);
      return view;
    };
    // The wheel starts in this frame, so its pieces, seed, disc and template have to be set before
    // it. The all-zero test relies on this too: it expects the error to be logged before MakeWheel
    // returns.
    app.Step();
    return wheel;
  }

  engine::HeadlessBackend app;
  // Plain pointers into the scene. A test that resets the engine and builds another wheel must
  // clear the list before indexing it, or views[i] would still be a piece of the old wheel.
  std::vector<WheelPieceView*> views;
};

struct PickCase {
  std::vector<float> chances;
};

class WeightedPickTest : public WheelTest, public ::testing::WithParamInterface<PickCase> {};

// Chi-square of 200,000 picks against chance / total; a zero-chance piece is never picked.
TEST_P(WeightedPickTest, FrequenciesFollowTheChances) {
  // The fixed seed makes the counts the same on every run, so the one-in-a-thousand chance of a
  // fair pick failing the limit cannot make this test flicker.
  FortuneWheel* wheel = MakeWheel(GetParam().chances);
  const auto& chances = GetParam().chances;
  double total = 0;
  for (float c : chances) total += c;
  constexpr int kPicks = 200'000;
  std::vector<int> counts(chances.size());
  for (int n = 0; n < kPicks; ++n) ++counts[static_cast<size_t>(wheel->GetRandomPieceIndex())];
  double chi2 = 0;
  int bins = 0;
  for (size_t i = 0; i < chances.size(); ++i) {
    // A piece without a chance has an expected count of 0, which would be a division by zero
    // below. It is checked on its own and adds no bin.
    if (chances[i] == 0) {
      EXPECT_EQ(counts[i], 0) << "piece " << i << " has no chance";
      continue;
    }
    // For chances 10, 0, 30 the total is 40, so 50,000 and 150,000 picks are expected. That makes
    // two bins and one degree of freedom, with a limit of 10.83.
    const double expected = kPicks * chances[i] / total;
    chi2 += (counts[i] - expected) * (counts[i] - expected) / expected;
    ++bins;
  }
  // 99.9 % points of chi-square by degrees of freedom.
  const std::map<int, double> critical = {{1, 10.83}, {2, 13.82}, {3, 16.27}, {9, 27.88}};
  // The table covers 2, 3, 4 or 10 pieces with a chance. A new case, or a change to the game's own
  // pieces, that gives another number needs its critical value added; stopping here keeps at()
  // from throwing.
  ASSERT_TRUE(critical.count(bins - 1));
  EXPECT_LT(chi2, critical.at(bins - 1)) << "counts stray from the chances";
}

// Runs while the test parameters are generated, before any SetUp, so GamePieces has to work
// without a started engine.
std::vector<float> GameChances() {
  std::vector<float> chances;
  for (const WheelPiece& p : SpinTheWheelView::GamePieces()) chances.push_back(p.Chance);
  return chances;
}

INSTANTIATE_TEST_SUITE_P(Chances, WeightedPickTest,
                         ::testing::Values(PickCase{{10, 0, 30}}, PickCase{{25, 25, 25, 25}},
                                           PickCase{{1, 1, 2}}, PickCase{GameChances()}));

// Each wheel draws its own sequence, so a new session's first spin is not always the same piece.
TEST_F(WheelTest, EveryNewWheelDrawsADifferentSequence) {
  std::vector<std::vector<int32_t>> sequences;
  for (int n = 0; n < 2; ++n) {
    FortuneWheel* wheel = MakeWheel(std::vector<float>(10, 1), /*seeded=*/false);
    std::vector<int32_t> picks;
    // With ten equal chances, two independent runs of twenty picks agree only once in 10^20, so
    // equal sequences mean equal seeds.
    for (int k = 0; k < 20; ++k) picks.push_back(wheel->GetRandomPieceIndex());
    sequences.push_back(picks);
  }
  EXPECT_NE(sequences[0], sequences[1]);
}

TEST_F(WheelTest, AllZeroChancesAreReportedAndLandOnTheFirstPiece) {
  std::vector<std::string> errors;
  engine::Log::SetEnabled(true);
  // Set before the wheel is made, because the error comes while it starts. The sink writes to a
  // local vector by reference, so it is taken out again as soon as the wheel stands.
  engine::Log::SetSink([&](engine::LogLevel level, std::string_view line) {
    if (level == engine::LogLevel::Error) errors.emplace_back(line);
  });
  FortuneWheel* wheel = MakeWheel({0, 0, 0});
  engine::Log::SetSink({});
  EXPECT_EQ(errors, std::vector<std::string>{"You can't set all pieces chance to zero"});
  for (int n = 0; n < 50; ++n) EXPECT_EQ(wheel->GetRandomPieceIndex(), 0);
}

// Every piece, from the fewest pieces to the most, ends with its picture straight above the
// centre, under the pointer, whichever piece the disc rested on before; the end event names it.
// Targets reach pieces 0..9; the weighted pick reaches the rest.
TEST_F(WheelTest, EveryPieceComesToRestUnderThePointer) {
  for (size_t count : {3u, 7u, 10u, 15u}) {
    // SetUp runs once per test, not once per count, so the loop clears the engine and the view
    // list itself.
    engine::Engine::Reset();
    views.clear();
    FortuneWheel* wheel = MakeWheel(std::vector<float>(count, 1));
    // The angle is cut to whole degrees: 7 pieces get 360 / 7 = 51, which leaves 3 degrees of the
    // circle over, while 3, 10 and 15 pieces divide it evenly.
    EXPECT_FLOAT_EQ(wheel->pieceAngle, static_cast<float>(360 / static_cast<int>(count)));
    std::vector<int32_t> ended;
    auto sub =
        FortuneWheel::OnSpinEndEvent.Add([&](const WheelPiece& p) { ended.push_back(p.Index); });
    std::vector<bool> seen(count);
    // A failed ASSERT leaves only this lambda; the loops below go on with the next spin.
    auto spinAndCheck = [&](int32_t target) {
      wheel->Spin(target);
      ASSERT_TRUE(wheel->IsSpinning());
      app.RunFor(wheel->spinDuration + 0.1);
      ASSERT_FALSE(wheel->IsSpinning());
      ASSERT_FALSE(ended.empty());
      // After a random spin the event is the only source for the piece that won, so the position
      // check goes by the event and not by the target.
      const int32_t i = ended.back();
      if (target != FortuneWheel::kRandomPiece) {
        ASSERT_EQ(i, target);
      }
      seen[static_cast<size_t>(i)] = true;
      const engine::Vec2 centre = wheel->Owner()->WorldPosition();
      const engine::Vec2 at = views[static_cast<size_t>(i)]->GetRect()->WorldPosition();
      EXPECT_NEAR(at.x, centre.x, 1e-3) << count << " pieces, piece " << i;
      EXPECT_NEAR(at.y, centre.y - 200, 1e-3) << count << " pieces, piece " << i;
    };
    // The order mixes steps forwards and backwards and asks for 4 twice running, so a spin that
    // starts on its own target is covered. Smaller wheels skip the targets they do not have.
    for (int32_t i : {3, 0, 6, 1, 5, 2, 4, 4, 9, 7, 8}) {
      if (i < static_cast<int32_t>(count)) spinAndCheck(i);
    }
    // Only the 15-piece wheel gets here with pieces unseen, namely 10 to 14. The loop stops once
    // they have been met; the chance that 400 even picks miss a given one is about 1 in 10^12.
    for (int n = 0; n < 400 && std::count(seen.begin(), seen.end(), false) > 0; ++n)
      spinAndCheck(FortuneWheel::kRandomPiece);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), false), 0) << count << " pieces";
  }
}

TEST_F(WheelTest, WithSevenPiecesPieceThreeRestsAt153DegreesFromThePointer) {
  FortuneWheel* wheel = MakeWheel(std::vector<float>(7, 1));
  wheel->Spin(3);
  app.RunFor(wheel->spinDuration + 0.1);
  // Three steps of the whole-degree angle, 3 × 51 = 153. An exact seventh of the circle would give
  // 154.29.
  EXPECT_NEAR(views[3]->Owner()->Rotation(), 153, 1e-4);
  // The disc has to cancel the piece's own angle, give or take whole turns: 207 and 567 degrees
  // both leave 0.
  EXPECT_NEAR(std::fmod(wheel->Owner()->Rotation() + 153, 360), 0, 1e-3);
}

TEST_F(WheelTest, ASecondSpinWhileSpinningIsIgnoredAndTargetsAreClamped) {
  FortuneWheel* wheel = MakeWheel(std::vector<float>(10, 1));
  std::vector<int32_t> ended;
  auto sub =
      FortuneWheel::OnSpinEndEvent.Add([&](const WheelPiece& p) { ended.push_back(p.Index); });
  wheel->Spin(2);
  // The second call must arrive during the first spin, so spinDuration has to be longer than this
  // one second.
  app.RunFor(1);
  wheel->Spin(5);
  app.RunFor(wheel->spinDuration);
  EXPECT_EQ(ended, std::vector<int32_t>{2});
  // With ten pieces, -4 is raised to 0 and 42 lowered to 9, the last index.
  wheel->Spin(-4);
  app.RunFor(wheel->spinDuration + 0.1);
  wheel->Spin(42);
  app.RunFor(wheel->spinDuration + 0.1);
  EXPECT_EQ(ended, (std::vector<int32_t>{2, 0, 9}));
}

TEST_F(WheelTest, ASwipeSpinsOnlyWhenLongerThanFortyUnits) {
  struct Case {
    float from, to;
    bool spins;
  };
  const Case cases[] = {
      {500, 540, false}, {500, 541, true}, {500, 460, false}, {500, 459, true}, {500, 500, false}};
  for (const Case& c : cases) {
    engine::Engine::Reset();
    FortuneWheel* wheel = MakeWheel(std::vector<float>(10, 1));
    auto* swipe = wheel->Owner()->AddComponent<WheelInputHandler>();
    ASSERT_EQ(swipe->fortuneWheel.Get(), wheel) << "takes the wheel on its object";
    // The pointer also moves 20 units down between press and release. From 500 to 540 the straight
    // distance is about 44.7, yet no spin is expected, so only the horizontal part counts, in
    // either direction.
    swipe->OnBeginDrag({engine::PointerPhase::Down, {c.from, 300}});
    swipe->OnDragMove({engine::PointerPhase::Move, {c.to, 310}});
    swipe->OnEndDrag({engine::PointerPhase::Up, {c.to, 320}});
    EXPECT_EQ(wheel->IsSpinning(), c.spins) << c.from << " -> " << c.to;
    EXPECT_FALSE(swipe->isDragging);
  }
}

// ---- The wheel view --------------------------------------------------------------------------

class SpinTheWheelViewTest : public ProgressionScreenFixture {
 protected:
  void Start(engine::WallClock::TimePoint now) {
    StartScreens(now);
    SignIn(LoginType::Guest);
    BuildView();
  }
  void BuildView() {
    view = SpinTheWheelView::Build(canvas_);
    // Subscribed before the first frames run, so what the view reports while starting is recorded
    // as well.
    locked_ = SpinTheWheelView::OnFreeSpinLocked.Add([this] { ++lockedEvents; });
    // Flattened to seconds so that one number can be compared: 4 h 0 min 0 s becomes 14400.
    scheduled_ = SpinTheWheelView::onWheelTimeScheduled.Add(
        [this](int32_t h, int32_t m, int32_t s) { schedules.push_back(h * 3600 + m * 60 + s); });
    app_.RunFor(0.2);
  }
  void Open() {
    ASSERT_TRUE(
        Game::UI::ViewHandler::Instance()->Load(Game::GlobalConstants::UIViewType::SpinTheWheel));
    app_.RunFor(0.2);
  }
  // Taps spin and plays until the wheel stops and the lock is refreshed.
  void SpinToTheEnd() {
    view->OnClickSpin();
    // The extra half second covers the pay-out and the lock, but not the win panel, which needs
    // further frames.
    app_.RunFor(view->wheel->spinDuration + 0.5);
  }
  std::string StoredUnlock() const {
    return UserDataManager::Instance()->LocalUserData()->savedProgress.unlockTime;
  }

  // Replaced by each BuildView; a pointer taken before RestartScreens must not be used after it.
  SpinTheWheelView* view = nullptr;
  int lockedEvents = 0;
  std::vector<int32_t> schedules;
  engine::Event<>::Subscription locked_;
  engine::Event<int32_t, int32_t, int32_t>::Subscription scheduled_;
};

TEST_F(SpinTheWheelViewTest, ASpinPaysItsPieceOnceStoresTheUnlockTimeAndLocks) {
  Start(Utc(2026, 3, 2, 10));
  Open();
  const int64_t before = Balance();
  // Starts below zero so that an end event that was not raised fails the check on `won`.
  int32_t won = -1;
  auto sub = BriskPackage::FortuneWheel::FortuneWheel::OnSpinEndEvent.Add(
      [&](const WheelPiece& p) { won = p.Amount; });
  view->OnClickSpin();
  view->OnClickSpin();  // pressed twice quickly
  // Checked before a frame has run: the lock is stored at the tap, four hours after 10:00, and not
  // when the disc stops.
  EXPECT_EQ(StoredUnlock(), "2026-03-02T14:00:00Z");
  EXPECT_FALSE(view->spinButton->Interactable());
  EXPECT_FALSE(view->closeSpinButton->Interactable());
  // Exactly one entry, so the second press scheduled nothing.
  EXPECT_EQ(schedules, std::vector<int32_t>{4 * 3600});
  app_.RunFor(view->wheel->spinDuration + 0.5);
  ASSERT_GT(won, 0);
  EXPECT_EQ(Balance(), before + won) << "paid once";
  EXPECT_EQ(view->rewardWon, won);
  EXPECT_TRUE(view->isWheelLocked);
  EXPECT_GE(lockedEvents, 1);
  EXPECT_EQ(CountEvents("TokenAdded|Given|SpinTheWheel|" + std::to_string(won)), 1);
  EXPECT_EQ(CountEvents("PlayingGame|SpinWheel|started"), 1);
  EXPECT_EQ(CountEvents("PlayingGame|SpinWheel|finished"), 1);
  // The win panel opens after the exit animation and closes the view 10 s later.
  app_.RunFor(2);
  ASSERT_TRUE(view->winPanel->ActiveSelf());
  EXPECT_EQ(view->winAmountText->GetText(),
            "You Won GC " + Game::Utility::CurrencyFormatter::FormatCurrency(won) + "!");
  // Behind the win panel the prize list has left, its rows and its panel alike.
  auto* prizes = view->anima->rewardElementParent.Get();
  ASSERT_NE(prizes, nullptr);
  EXPECT_FLOAT_EQ(prizes->Alpha(), 0);
  app_.RunFor(SpinTheWheelView::kWinPanelSeconds + 0.1);
  EXPECT_FALSE(view->winPanel->ActiveSelf());
  EXPECT_EQ(Game::UI::ViewHandler::Instance()->OpenViewCount(), 0u);
  EXPECT_EQ(Balance(), before + won);
  // The view is reused, so the list faded to 0 by the last win has to be made visible again on
  // opening.
  Open();
  EXPECT_FLOAT_EQ(prizes->Alpha(), 1) << "back when the view opens again";
}

// The lock is the stored time: it survives a restart, a clock moved back only lengthens it, and
// at the unlock time itself the wheel is still locked.
TEST_F(SpinTheWheelViewTest, TheLockHoldsAcrossARestartAndABackwardClockUntilItsTime) {
  Start(Utc(2026, 3, 2, 10));
  Open();
  SpinToTheEnd();
  const int64_t afterSpin = Balance();
  struct Case {
    engine::WallClock::TimePoint now;
    bool spins;
  };
  // The remaining times are 7200, 18000, 90000, 1 and 0 seconds; the third is 25 hours, more than
  // a day. The case that spins must stay last, because it stores a new unlock time and the others
  // expect 14:00.
  const Case cases[] = {{Utc(2026, 3, 2, 12), false}, {Utc(2026, 3, 2, 9), false},
                        {Utc(2026, 3, 1, 13), false}, {Utc(2026, 3, 2, 13, 59, 59), false},
                        {Utc(2026, 3, 2, 14), false}, {Utc(2026, 3, 2, 14, 0, 1), true}};
  for (const Case& c : cases) {
    RestartScreens(c.now);
    SignIn(LoginType::Guest, true);
    BuildView();
    // Drops the entries of earlier runs and of the view's start, so that back() below comes from
    // this opening or tap.
    schedules.clear();
    Open();
    const int64_t before = Balance();
    EXPECT_EQ(before, afterSpin);
    EXPECT_EQ(view->isWheelLocked, !c.spins) << Game::Utils::DateTimeText::Format(c.now);
    view->OnClickSpin();
    EXPECT_EQ(view->wheel->IsSpinning(), c.spins) << Game::Utils::DateTimeText::Format(c.now);
    if (!c.spins) {
      EXPECT_EQ(StoredUnlock(), "2026-03-02T14:00:00Z");
      ASSERT_FALSE(schedules.empty());
      // Exact to the second because the wall clock is frozen: the frames run by the helpers do not
      // shorten the wait.
      const auto left =
          std::chrono::duration_cast<std::chrono::seconds>(Utc(2026, 3, 2, 14) - c.now);
      EXPECT_EQ(schedules.back(), left.count()) << "the reminder waits the whole remaining time";
    } else {
      EXPECT_EQ(StoredUnlock(), "2026-03-02T18:00:01Z");
    }
  }
}

TEST_F(SpinTheWheelViewTest, ASwipeGoesThroughTheSpinButtonsLockAndPayOut) {
  Start(Utc(2026, 3, 2, 10));
  Open();
  const int64_t before = Balance();
  auto swipe = [&] {
    view->swipe->OnBeginDrag({engine::PointerPhase::Down, {400, 500}});
    view->swipe->OnEndDrag({engine::PointerPhase::Up, {520, 500}});
  };
  swipe();
  EXPECT_TRUE(view->wheel->IsSpinning());
  EXPECT_EQ(StoredUnlock(), "2026-03-02T14:00:00Z") << "a swipe locks like the button";
  swipe();
  app_.RunFor(view->wheel->spinDuration + 0.5);
  const int64_t paid = Balance() - before;
  EXPECT_GT(paid, 0);
  swipe();
  EXPECT_FALSE(view->wheel->IsSpinning()) << "a locked wheel refuses a swipe";
  // A spin the view did not start pays nothing.
  view->wheel->Spin(3);
  app_.RunFor(view->wheel->spinDuration + 0.5);
  EXPECT_EQ(Balance() - before, paid);
}

TEST_F(SpinTheWheelViewTest, ThePrizeListShowsEveryPieceInOrder) {
  Start(Utc(2026, 3, 2, 10));
  const auto pieces = SpinTheWheelView::GamePieces();
  ASSERT_GE(pieces.size(), 8u);
  ASSERT_LE(pieces.size(), 12u);
  // Checked before the loop, which indexes both lists by the same i.
  ASSERT_EQ(view->rewardUI.size(), pieces.size());
  for (size_t i = 0; i < pieces.size(); ++i) {
    EXPECT_EQ(view->rewardUI[i]->index->GetText(), std::to_string(i + 1));
    EXPECT_EQ(view->rewardUI[i]->rewardValue->GetText(),
              "GC " + Game::Utility::CurrencyFormatter::FormatCurrency(pieces[i].Amount));
  }
}

// The lobby's wheel button counts down to the stored unlock time once the view reports the lock,
// after a spin and at the next start.
TEST_F(SpinTheWheelViewTest, TheLobbyButtonCountsDownWhileLocked) {
  auto buildPanel = [this] {
    auto* panel = Game::UI::MiscPanelView::Build(canvas_);
    panel->Owner()->AddComponent<Game::Scenes::LobbyWheelLock>()->panel = panel;
    return panel;
  };
  // Start() is not used here because the panel has to exist before BuildView: the view reports a
  // stored lock in its first frames, and a panel built later would miss it.
  StartScreens(Utc(2026, 3, 2, 10));
  SignIn(LoginType::Guest);
  auto* panel = buildPanel();
  BuildView();
  EXPECT_TRUE(panel->spinTheWheelButton->Interactable());
  Open();
  SpinToTheEnd();
  EXPECT_FALSE(panel->spinTheWheelButton->Interactable());
  EXPECT_EQ(panel->spinTheWheelLockedTimerText->GetText(), "4 : 0 : 0");

  RestartScreens(Utc(2026, 3, 2, 12, 30, 5));
  SignIn(LoginType::Guest, true);
  panel = buildPanel();
  BuildView();
  EXPECT_FALSE(panel->spinTheWheelButton->Interactable());
  // 14:00:00 less 12:30:05, written without leading zeros. The view has not been opened in this
  // run, so its start alone set the countdown going.
  EXPECT_EQ(panel->spinTheWheelLockedTimerText->GetText(), "1 : 29 : 55");
  // The clock jumps about an hour and a half while only 1.1 s of frames run, so the button comes
  // back only if the countdown follows the wall clock and not the time played.
  engine::WallClock::Freeze(Utc(2026, 3, 2, 14, 0, 1));
  app_.RunFor(1.1);
  EXPECT_TRUE(panel->spinTheWheelButton->Interactable());
  EXPECT_FALSE(panel->spinTheWheelLockedTimerText->Owner()->ActiveSelf());
}

}  // namespace
}  // namespace lumora::test
