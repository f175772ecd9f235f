#include <vector>

#include "tests/server/ServiceFixture.h"

namespace server::test {
namespace {

// The expected numbers hold after the last login. The cycle day runs from 1 to 7 and starts again,
// the count grows with each new day of login, and the streak grows past 7 but falls back to 1
// after a gap.
struct StreakCase {
  const char* name;
  std::vector<std::chrono::minutes> logins;  // times after Monday 00:00 UTC
  int currentLoggedInDay;
  int daysLoggedInCount;
  int daysLoggedInStreak;
};

void PrintTo(const StreakCase& c, std::ostream* out) {
  *out << c.name;
}

// Noon on the nth day after Monday, so Day(0) is Monday 12:00 and Day(1) is 2160 minutes in. Noon
// leaves room to add ten hours without reaching the next day.
constexpr std::chrono::minutes Day(int n) {
  return std::chrono::minutes(n * 24 * 60 + 12 * 60);
}

// In MissedDayRestarts the logins fall on days 0, 1, 2 and 4, so four days are counted while the
// cycle day and the streak restart at 1. After a full week only the cycle day restarts, and the
// streak goes on to 8.
const StreakCase kStreakCases[] = {
    {"FirstLogin", {Day(0)}, 1, 1, 1},
    {"NextDayAdvances", {Day(0), Day(1)}, 2, 2, 2},
    {"SameDayCountsOnce", {Day(0), Day(0) + 5min, Day(0) + 10h}, 1, 1, 1},
    {"SevenDays", {Day(0), Day(1), Day(2), Day(3), Day(4), Day(5), Day(6)}, 7, 7, 7},
    {"DayAfterSevenRestarts",
     {Day(0), Day(1), Day(2), Day(3), Day(4), Day(5), Day(6), Day(7)},
     1,
     8,
     8},
    {"DayAfterRestartAdvances",
     {Day(0), Day(1), Day(2), Day(3), Day(4), Day(5), Day(6), Day(7), Day(8)},
     2,
     9,
     9},
    {"MissedDayRestarts", {Day(0), Day(1), Day(2), Day(4)}, 1, 4, 1},
    {"LongAbsenceRestarts", {Day(0), Day(1), Day(30)}, 1, 3, 1},
    // Calendar days, not 24-hour spans.
    {"MidnightIsANewDay", {23h + 59min, 24h + 1min}, 2, 2, 2},
    {"TwentyThreeHoursSameDay", {1min, 23h + 59min}, 1, 1, 1},
    {"ClockSetBackChangesNothing", {Day(3), Day(2)}, 1, 1, 1},
};

class LoginStreakTest : public ServiceFixture, public ::testing::WithParamInterface<StreakCase> {};

TEST_P(LoginStreakTest, HandleLoginWalksTheCycle) {
  const StreakCase& c = GetParam();
  const auto monday = std::chrono::sys_days(std::chrono::year(2025) / 3 / 3);
  // The account is created at the time of the first login, so its creation does not fall on some
  // other day than the case describes.
  clock_->Set(monday + c.logins.front());
  Player player = NewPlayer("streak");
  json user;
  for (auto at : c.logins) {
    clock_->Set(monday + at);
    player = Login("streak");  // as the client does at every start
    user = FunctionOk(player, "handleLogin");
  }
  EXPECT_EQ(user["currentLoggedInDay"], c.currentLoggedInDay);
  EXPECT_EQ(user["days_logged_in_count"], c.daysLoggedInCount);
  EXPECT_EQ(user["days_logged_in_streak"], c.daysLoggedInStreak);
}

INSTANTIATE_TEST_SUITE_P(Days, LoginStreakTest, ::testing::ValuesIn(kStreakCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The streak as the client sees it: in the stored progress record, next to its own fields.
class LoginStreakProgressTest : public ServiceFixture {
 protected:
  void SetUp() override {
    ServiceFixture::SetUp();
    if (IsSkipped()) return;
    player_ = NewPlayer("progress");
    FunctionOk(player_, "handleLogin");
    json claims = json::array();
    json ads = json::array();
    for (int day = 1; day <= 7; ++day) {
      claims.push_back({{"day", day}, {"isClaimed", day == 1}});
      ads.push_back({{"day", day}, {"watchAdCount", day == 1 ? 3 : 0}});
    }
    json progress = {{"gc", 123456},
                     {"xp", 1.5},
                     {"userLevel", 4},
                     {"unlockTime", "later"},
                     {"dailyAdWatchData", ads},
                     {"achievmentsData", json::array()},
                     {"dailyLoginRewardClaimData", claims},
                     {"currentLoggedInDay", 1}};
    ASSERT_TRUE(
        Call("updatePlayerData", player_.ticket, {{"data", {{"userProgress", progress.dump()}}}})
            .Ok());
  }

  // The stored value is JSON text inside the JSON answer, so it has to be parsed a second time.
  json StoredProgress() {
    Response response = Call("getPlayerData", player_.ticket, {{"keys", {"userProgress"}}});
    EXPECT_TRUE(response.Ok());
    return json::parse(response.Data()["data"]["userProgress"]["value"].get<std::string>());
  }

  // Gives 1 while the lists from SetUp are still in place and 0 once they have been replaced.
  static int ClaimedCount(const json& progress) {
    int claimed = 0;
    for (const auto& entry : progress["dailyLoginRewardClaimData"]) {
      claimed += entry["isClaimed"].get<bool>() ? 1 : 0;
    }
    return claimed;
  }

  Player player_;
};

TEST_F(LoginStreakProgressTest, NextDayKeepsClaimsAndTheClientsFields) {
  // Exactly one day later the cycle moves to day 2, and the lists must survive with the claim and
  // the ad count from day 1.
  clock_->Advance(24h);
  FunctionOk(player_, "handleLogin");
  json progress = StoredProgress();
  EXPECT_EQ(progress["currentLoggedInDay"], 2);
  EXPECT_EQ(ClaimedCount(progress), 1);
  EXPECT_EQ(progress["dailyAdWatchData"][0]["watchAdCount"], 3);
  EXPECT_EQ(progress["gc"], 123456);
  EXPECT_EQ(progress["userLevel"], 4);
  EXPECT_EQ(progress["unlockTime"], "later");
}

TEST_F(LoginStreakProgressTest, MissedDayGivesFreshLists) {
  // Two days ahead skips one calendar day, which breaks the cycle.
  clock_->Advance(48h);
  FunctionOk(player_, "handleLogin");
  json progress = StoredProgress();
  EXPECT_EQ(progress["currentLoggedInDay"], 1);
  EXPECT_EQ(ClaimedCount(progress), 0);
  ASSERT_EQ(progress["dailyAdWatchData"].size(), 7u);
  // Days count from 1 and list entries from 0. Both new lists must hold the seven days in order.
  for (int day = 1; day <= 7; ++day) {
    EXPECT_EQ(progress["dailyLoginRewardClaimData"][day - 1]["day"], day);
    EXPECT_EQ(progress["dailyAdWatchData"][day - 1]["day"], day);
    EXPECT_EQ(progress["dailyAdWatchData"][day - 1]["watchAdCount"], 0);
  }
  EXPECT_EQ(progress["gc"], 123456);
}

TEST_F(LoginStreakProgressTest, DayAfterSevenGivesFreshLists) {
  // Six daily logins bring the player from day 1 to day 7 without a gap.
  for (int day = 2; day <= 7; ++day) {
    clock_->Advance(24h);
    player_ = Login("progress");
    FunctionOk(player_, "handleLogin");
  }
  EXPECT_EQ(StoredProgress()["currentLoggedInDay"], 7);
  // Still one claim: logging in moves the day on but does not mark any reward as claimed.
  EXPECT_EQ(ClaimedCount(StoredProgress()), 1);

  // The day after the seventh wraps round to day 1 and clears the claim, although no day was
  // missed.
  clock_->Advance(24h);
  player_ = Login("progress");
  FunctionOk(player_, "handleLogin");
  EXPECT_EQ(StoredProgress()["currentLoggedInDay"], 1);
  EXPECT_EQ(ClaimedCount(StoredProgress()), 0);
}

TEST_F(LoginStreakProgressTest, SameDayLeavesTheRecordAlone) {
  clock_->Advance(1h);
  FunctionOk(player_, "handleLogin");
  json progress = StoredProgress();
  EXPECT_EQ(progress["currentLoggedInDay"], 1);
  EXPECT_EQ(ClaimedCount(progress), 1);
}

}  // namespace
}  // namespace server::test
