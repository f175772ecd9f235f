/*
 * Runs the operations a client calls by name: Call finds the name in a table and passes player id,
 * JSON arguments and time to one method, which works through store_ and answers with JSON. No
 * method opens a transaction, so the caller decides which reads and writes stand or fall together.
 * Refusals are thrown as ApiError, some after a write, while ProcessReferral answers a refused
 * code with success false. A debit in UpdateGC also counts as a stake, which can release a
 * referrer's reward. Ended leaderboard weeks are ranked on demand.
 */
#include "server/ServerFunctions.h"

#include <algorithm>
#include <cctype>
#include <limits>

#include "server/ApiError.h"
#include "server/Arguments.h"
#include "server/CalendarTime.h"
#include "server/JsonText.h"
#include "server/LoginStreak.h"
#include "server/Secrets.h"

namespace server {
namespace {

constexpr std::string_view kCodeAlphabet = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";  // no 0/O, 1/I
constexpr std::size_t kUserCodeLength = 8;
constexpr std::size_t kReferralCodeLength = 6;
constexpr std::size_t kMaxTextBytes = 256;
constexpr std::size_t kMaxChangeIdBytes = 64;
const char* const kProgressKey = "userProgress";
const char* const kTermsKey = "terms_and_condition_version";
const char* const kPrivacyKey = "privacy_policy_version";
const char* const kMarketingKey = "marketing_consent_version";

// The values of the configType argument. UpdateUserConsentVersion takes the first and last as its
// range, so a value added past kMarketing needs that bound moved.
enum ConfigType {
  kTermAndCondition = 1,
  kPrivacyPolicy = 2,
  kPrivacyPolicyTnC = 3,
  kMarketing = 4
};

// A list of seven {day, <flag>} entries with day d at index d-1.
bool IsDailyList(const nlohmann::ordered_json& list) {
  if (!list.is_array() || list.size() != LoginStreak::kCycleDays) return false;
  for (std::size_t i = 0; i < list.size(); ++i) {
    const auto& entry = list[i];
    // Tested left to right: reading "day" from a const entry that lacks it is undefined in
    // nlohmann::json, and a day stored as 1.0 is not an integer and fails the list.
    if (!entry.is_object() || !entry.contains("day") || !entry["day"].is_number_integer() ||
        entry["day"].get<std::int64_t>() != static_cast<std::int64_t>(i + 1)) {
      return false;
    }
  }
  return true;
}

nlohmann::ordered_json FreshClaimList() {
  auto list = nlohmann::ordered_json::array();
  for (int day = 1; day <= LoginStreak::kCycleDays; ++day) {
    list.push_back({{"day", day}, {"isClaimed", false}});
  }
  return list;
}

nlohmann::ordered_json FreshAdList() {
  auto list = nlohmann::ordered_json::array();
  for (int day = 1; day <= LoginStreak::kCycleDays; ++day) {
    list.push_back({{"day", day}, {"watchAdCount", 0}});
  }
  return list;
}

ApiError NoProfile() {
  return ApiError(ErrorCode::ProfileDoesNotExist, "the player has no record; call createNewUser");
}

// Only operands of the same sign can overflow, so the sign of b tells which end was passed: max +
// 1 gives max, min + (-1) gives min. A wrapped sum would turn a huge balance negative.
std::int64_t SaturatingAdd(std::int64_t a, std::int64_t b) {
  std::int64_t sum = 0;
  if (!__builtin_add_overflow(a, b, &sum)) return sum;
  return b > 0 ? std::numeric_limits<std::int64_t>::max()
               : std::numeric_limits<std::int64_t>::min();
}

}  // namespace

nlohmann::json ServerFunctions::Call(const std::string& name, const std::string& playerId,
                                     const nlohmann::json& args, Clock::TimePoint now) {
  using Function = nlohmann::json (ServerFunctions::*)(const Invocation&);
  static const std::pair<const char*, Function> kFunctions[] = {
      {"createNewUser", &ServerFunctions::CreateNewUser},
      {"handleLogin", &ServerFunctions::HandleLogin},
      {"updateGC", &ServerFunctions::UpdateGC},
      {"updateUserConsentVersion", &ServerFunctions::UpdateUserConsentVersion},
      {"linkFacebook", &ServerFunctions::LinkFacebook},
      {"processReferral", &ServerFunctions::ProcessReferral},
      {"claimReferralRewards", &ServerFunctions::ClaimReferralRewards},
      {"getLeaderboardRewards", &ServerFunctions::GetLeaderboardRewards},
      {"claimLeaderboardReward", &ServerFunctions::ClaimLeaderboardReward},
      {"deleteUserAccount", &ServerFunctions::DeleteUserAccount},
  };
  for (const auto& [functionName, function] : kFunctions) {
    if (name == functionName) return (this->*function)(Invocation{playerId, args, now});
  }
  throw ApiError(ErrorCode::UnknownFunction, "no server function named '" + name + "'");
}

// Repeatable: a player who already has a record gets it back unchanged, and the name and email of
// the repeated call are dropped, though still checked first.
nlohmann::json ServerFunctions::CreateNewUser(const Invocation& call) {
  Arguments args(call.args);
  std::string userName = args.OptionalString("userName", kMaxTextBytes).value_or("");
  std::string emailId = args.OptionalString("emailId", kMaxTextBytes).value_or("");
  if (auto existing = store_.ProfileOf(call.playerId)) return UserData(*existing);

  Store::Profile profile = NewProfile(call.playerId, call.now);
  profile.userName = userName;
  profile.emailId = emailId;
  profile.acceptedTncVersion = store_.TitleValue(kTermsKey).value_or("");
  profile.acceptedPrivacyPolicyVersion = store_.TitleValue(kPrivacyKey).value_or("");
  store_.InsertProfile(profile);
  return UserData(profile);
}

// Creates the record if needed, advances the streak by the day index of `now`, and saves even when
// the login is not counted, so lastLoginDate moves with every call. The progress data is rewritten
// only for a counted login.
nlohmann::json ServerFunctions::HandleLogin(const Invocation& call) {
  Store::Profile profile = ProfileForLogin(call.playerId, call.now);

  LoginStreak::State before{profile.lastLoginDay, profile.currentLoggedInDay,
                            profile.daysLoggedInCount, profile.daysLoggedInStreak};
  LoginStreak::Outcome outcome = LoginStreak::Advance(before, CalendarTime::DayIndex(call.now));
  profile.lastLoginDay = outcome.state.lastLoginDay;
  profile.currentLoggedInDay = outcome.state.currentLoggedInDay;
  profile.daysLoggedInCount = outcome.state.daysLoggedInCount;
  profile.daysLoggedInStreak = outcome.state.daysLoggedInStreak;
  profile.lastLoginDate = CalendarTime::IsoText(call.now);
  store_.SaveProfile(profile);
  if (outcome.counted) {
    WriteStreakIntoProgress(call.playerId, profile.currentLoggedInDay, outcome.freshCycle,
                            call.now);
  }
  return UserData(profile);
}

// Answers the new balance. Either sign may come with either flag: with isSubstracting set, amount
// 30 takes 30 away and amount -30 adds 30. The change id is recorded before the balance is
// checked, so a refused debit frees its id only if the caller rolls back on the throw.
nlohmann::json ServerFunctions::UpdateGC(const Invocation& call) {
  Arguments args(call.args);
  std::int64_t amount = args.Int("amount", std::numeric_limits<std::int32_t>::min(),
                                 std::numeric_limits<std::int32_t>::max());
  bool isSubstracting = args.Bool("isSubstracting");
  std::optional<std::string> changeId = args.OptionalString("changeId", kMaxChangeIdBytes);
  // Read before anything is written; in PgStore's write transaction this locks the row, so two
  // changes for one player cannot both start from the same balance.
  std::optional<std::int64_t> balance = store_.Balance(call.playerId);
  if (!balance) throw NoProfile();
  const bool credit = isSubstracting ? amount < 0 : amount > 0;
  const std::int64_t size = amount < 0 ? -amount : amount;
  if (credit && rules_.largestWin > 0 && size > rules_.largestWin) {
    // Refused whole, its change id uncounted: no spin or reward of the game pays this much.
    throw ApiError(ErrorCode::ImplausibleAmount, "a credit of " + std::to_string(size) +
                                                     " is more than the game can pay at once (" +
                                                     std::to_string(rules_.largestWin) + ")");
  }
  // A resent change (its answer was lost) is answered again but counted once.
  if (changeId && !store_.RecordCoinChange(call.playerId, *changeId)) return *balance;
  std::int64_t change = isSubstracting ? -amount : amount;
  std::int64_t total = SaturatingAdd(*balance, change);
  // Tests the direction as well as the total, so a credit to a balance already below zero passes:
  // -50 plus 30 is stored as -20. A debit of 30 from 20 gives -10 and is refused.
  if (change < 0 && total < 0) {
    // Refused whole (the change id too), so that the client may send it again once it knows.
    throw ApiError(ErrorCode::InsufficientBalance,
                   "the debit is larger than the balance the server knows");
  }
  store_.SetBalance(call.playerId, total);
  if (change > 0) {
    store_.AddStatistic(call.playerId, kWonStatistic, CalendarTime::WeekIndex(call.now), change);
  } else if (change < 0) {
    CountStake(call.playerId, call.now);
  }
  return total;
}

// The stake is added before the referral check, so the one just made can be the one that reaches
// the threshold. Week 0 serves as the slot for lifetime counters, here and for
// kReferralCountedStatistic.
void ServerFunctions::CountStake(const std::string& playerId, Clock::TimePoint now) {
  store_.AddStatistic(playerId, kStakesStatistic, 0, 1);
  std::optional<Store::Profile> profile = store_.ProfileOf(playerId);
  if (profile) CountReferralIfPlayed(playerId, *profile, now);
}

// Rewards the referrer once per referred player. With referralStakes at 10, nine stakes return
// early and the tenth goes on. The counted marker in week 0 blocks a second reward, and it is set
// only at the end: a return at the weekly limit leaves it unset, so a later stake tries again.
void ServerFunctions::CountReferralIfPlayed(const std::string& playerId,
                                            const Store::Profile& profile, Clock::TimePoint now) {
  if (!profile.referredBy || store_.StatisticValue(playerId, kReferralCountedStatistic, 0) > 0 ||
      store_.StatisticValue(playerId, kStakesStatistic, 0) < rules_.referralStakes) {
    return;
  }
  std::int64_t week = CalendarTime::WeekIndex(now);
  const std::string& referrerId = *profile.referredBy;
  // Read first: in a write it locks the owner's record, so concurrent referrals take turns.
  std::optional<Store::Profile> referrer = store_.ProfileOf(referrerId);
  if (referrer) {
    // A code's owner earns at most referralsPerWeek a week; the rest count in a later week.
    if (store_.StatisticValue(referrerId, kReferralsStatistic, week) >= rules_.referralsPerWeek) {
      return;
    }
    if (referrer->referralReward < std::numeric_limits<int>::max()) ++referrer->referralReward;
    store_.SaveProfile(*referrer);
    store_.AddStatistic(referrerId, kReferralsStatistic, week, 1);
  }
  // Also reached when the referrer has no record any more; marking it then stops the lookup from
  // being repeated on each later stake.
  store_.AddStatistic(playerId, kReferralCountedStatistic, 0, 1);
}

nlohmann::json ServerFunctions::UpdateUserConsentVersion(const Invocation& call) {
  Arguments args(call.args);
  auto configType = static_cast<int>(args.Int("configType", kTermAndCondition, kMarketing));
  bool accepted = args.Int("action", 0, 1) == 1;
  Store::Profile profile = ProfileForLogin(call.playerId, call.now);
  // Takes the version from the title data, not from the client. Action 0 withdraws consent by
  // storing empty text.
  auto version = [&](const char* key) {
    return accepted ? store_.TitleValue(key).value_or("") : std::string();
  };
  if (configType == kTermAndCondition || configType == kPrivacyPolicyTnC) {
    profile.acceptedTncVersion = version(kTermsKey);
  }
  if (configType == kPrivacyPolicy || configType == kPrivacyPolicyTnC) {
    profile.acceptedPrivacyPolicyVersion = version(kPrivacyKey);
  }
  if (configType == kMarketing) {
    profile.acceptedMarketingVersion = version(kMarketingKey);
    profile.hasOptInToMarketing = accepted;
  }
  store_.SaveProfile(profile);
  return UserData(profile);
}

nlohmann::json ServerFunctions::LinkFacebook(const Invocation& call) {
  Arguments args(call.args);
  std::optional<std::string> claimed = args.OptionalString("fbid", 128);
  std::optional<std::string> token = args.OptionalString("fbToken", 4096);
  Store::Profile profile = RequireProfile(call.playerId);
  // An id alone proves nothing: anyone could take another player's.
  if (!facebook_) {
    throw ApiError(ErrorCode::FacebookNotConfigured,
                   "Facebook linking is not available: this server has no token verifier");
  }
  if (!token || token->empty()) {
    throw ApiError(ErrorCode::InvalidArguments, "argument 'fbToken' is required");
  }
  std::optional<std::string> proven = facebook_->UserIdFor(*token);
  // A token is enough by itself; when the client also sends an fbid, it must equal the id the
  // verifier returned, and from here on only that returned id is used.
  if (!proven || (claimed && *claimed != *proven)) {
    throw ApiError(ErrorCode::FacebookTokenRefused, "the Facebook token does not prove this id");
  }
  const std::string& facebookId = *proven;
  std::optional<std::string> holder = store_.PlayerByFacebookId(facebookId);
  if (holder && *holder != call.playerId) {
    throw ApiError(ErrorCode::FacebookIdInUse, "this Facebook id is linked to another account");
  }
  profile.facebookId = facebookId;
  store_.SaveProfile(profile);
  return {{"facebook_id", facebookId}};
}

// Ties the player to a code's owner, once per account. Refusals over the code come back as
// ordinary answers with success false; a missing record still throws.
nlohmann::json ServerFunctions::ProcessReferral(const Invocation& call) {
  std::string code = Arguments(call.args).String("referralCode", kMaxTextBytes);
  // Codes are stored in upper case, so lower-case input must be raised to match. The unsigned char
  // parameter matters: toupper is undefined for most negative values.
  std::transform(code.begin(), code.end(), code.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  Store::Profile profile = RequireProfile(call.playerId);
  auto answer = [](bool success, const char* message) {
    return nlohmann::json{{"success", success}, {"message", message}};
  };

  std::optional<std::string> referrerId =
      code.empty() ? std::nullopt : store_.PlayerByReferralCode(code);
  if (!referrerId) return answer(false, "Code doesn't exist");
  if (*referrerId == call.playerId) return answer(false, "You cannot use your own referral code");
  if (profile.referredBy) return answer(false, "A referral code was already used on this account");

  // The code's owner is rewarded once this player has really played (CountReferralIfPlayed).
  profile.referredBy = *referrerId;
  store_.SaveProfile(profile);
  // Checked at once because stakes made before the code was entered count too; a player already
  // past the threshold would otherwise release the reward only on the next debit.
  CountReferralIfPlayed(call.playerId, profile, call.now);
  return answer(true, "Referral code applied");
}

nlohmann::json ServerFunctions::ClaimReferralRewards(const Invocation& call) {
  Store::Profile profile = RequireProfile(call.playerId);
  if (profile.referralReward <= 0) {
    throw ApiError(ErrorCode::NothingToClaim, "No referral rewards to claim");
  }
  int claimed = profile.referralReward;
  profile.referralReward = 0;
  store_.SaveProfile(profile);
  return {{"claimed", claimed}};
}

// Turns each ended, unranked week into stored prizes. With no prize ranks configured it returns
// without marking, so those weeks stay open to be ranked later.
void ServerFunctions::CloseEndedWeeks(Clock::TimePoint now) {
  const int lastRank = rules_.LastPrizeRank();
  if (lastRank == 0) return;
  const std::int64_t at = CalendarTime::UnixSeconds(now);
  for (std::int64_t week : store_.UnrankedWeeks(kEarnedStatistic, CalendarTime::WeekIndex(now))) {
    // Marking comes before the board is read, and only the request whose mark succeeds inserts
    // prizes, so a week is not paid twice.
    if (!store_.MarkWeekRanked(week, at)) continue;  // another request ranked it
    const std::vector<Store::BoardRow> rows = store_.Board(kEarnedStatistic, week, 0, lastRank);
    for (std::size_t i = 0; i < rows.size(); ++i) {
      const int rank = static_cast<int>(i) + 1;
      const std::int64_t amount = rules_.PrizeFor(rank);
      // Skipping a row does not shift the others: the row at index 2 is rank 3 even if rank 2 pays
      // nothing. A score of zero or less earns no prize.
      if (amount > 0 && rows[i].value > 0)
        store_.InsertPrize(rows[i].playerId, {week, rank, amount});
    }
  }
}

nlohmann::json ServerFunctions::PrizeJson(const Store::Prize& prize) {
  return {{"week", prize.week},
          {"weekStart", CalendarTime::WeekStartText(prize.week)},
          {"rank", prize.rank},
          {"amount", prize.amount}};
}

// Lists unclaimed prizes, but ranks ended weeks first, so it can write to the store and does not
// suit a read-only connection.
nlohmann::json ServerFunctions::GetLeaderboardRewards(const Invocation& call) {
  RequireProfile(call.playerId);
  CloseEndedWeeks(call.now);
  auto rewards = nlohmann::json::array();
  for (const Store::Prize& prize : store_.PrizesOf(call.playerId))
    if (!prize.claimed) rewards.push_back(PrizeJson(prize));
  return {{"rewards", rewards}};
}

nlohmann::json ServerFunctions::ClaimLeaderboardReward(const Invocation& call) {
  const std::int64_t week =
      Arguments(call.args).Int("week", 0, std::numeric_limits<std::int32_t>::max());
  RequireProfile(call.playerId);
  CloseEndedWeeks(call.now);
  const std::vector<Store::Prize> prizes = store_.PrizesOf(call.playerId);
  const auto prize = std::find_if(prizes.begin(), prizes.end(),
                                  [&](const Store::Prize& p) { return p.week == week; });
  if (prize == prizes.end()) {
    throw ApiError(ErrorCode::NothingToClaim, "No leaderboard prize for that week");
  }
  // ClaimPrize decides, not the claimed flag in the list read above, so of two requests that both
  // saw the prize unclaimed only one succeeds.
  if (!store_.ClaimPrize(call.playerId, week, CalendarTime::UnixSeconds(call.now))) {
    throw ApiError(ErrorCode::NothingToClaim, "This leaderboard prize was already claimed");
  }
  return PrizeJson(*prize);
}

nlohmann::json ServerFunctions::DeleteUserAccount(const Invocation& call) {
  store_.DeletePlayer(call.playerId);
  board_.MarkAllChanged();
  sessions_.MarkChanged();
  return {{"deleted", true}};
}

Store::Profile ServerFunctions::RequireProfile(const std::string& playerId) {
  std::optional<Store::Profile> profile = store_.ProfileOf(playerId);
  if (!profile) throw NoProfile();
  return *profile;
}

Store::Profile ServerFunctions::ProfileForLogin(const std::string& playerId, Clock::TimePoint now) {
  if (std::optional<Store::Profile> profile = store_.ProfileOf(playerId)) return *profile;
  Store::Profile profile = NewProfile(playerId, now);
  store_.InsertProfile(profile);
  return profile;
}

// Builds the record without storing it; the caller inserts it. The two codes cannot equal each
// other, though neither is stored yet, because their lengths differ (8 and 6).
Store::Profile ServerFunctions::NewProfile(const std::string& playerId, Clock::TimePoint now) {
  Store::Profile profile;
  profile.playerId = playerId;
  profile.gc = rules_.startingCoins;
  profile.userCode = UniqueCode(kUserCodeLength);
  profile.referralCode = UniqueCode(kReferralCodeLength);
  profile.accountCreatedTime = CalendarTime::IsoText(now);
  return profile;
}

std::string ServerFunctions::UniqueCode(std::size_t length) {
  // 32^6 codes: collisions are rare, and a retry is a single indexed lookup.
  for (;;) {
    std::string code = Secrets::RandomCode(length, kCodeAlphabet);
    if (!store_.UserCodeTaken(code)) return code;
  }
}

// Copies the streak day into the player's stored progress JSON, and does nothing if there is none.
void ServerFunctions::WriteStreakIntoProgress(const std::string& playerId, int day, bool freshCycle,
                                              Clock::TimePoint now) {
  std::optional<Store::DataValue> stored = store_.PlayerDatum(playerId, kProgressKey);
  if (!stored) return;
  // Ordered, so the client's field order survives the rewrite.
  auto progress = JsonText::Parse<nlohmann::ordered_json>(stored->value);
  if (!progress || !progress->is_object()) return;  // unreadable: the client's to replace

  (*progress)["currentLoggedInDay"] = day;
  // operator[] adds a null for a missing key, which IsDailyList rejects, so absent lists are
  // rebuilt like damaged ones. Both are replaced together even if one is sound, which keeps claims
  // and ad counts in the same cycle.
  if (freshCycle || !IsDailyList((*progress)["dailyLoginRewardClaimData"]) ||
      !IsDailyList((*progress)["dailyAdWatchData"])) {
    (*progress)["dailyLoginRewardClaimData"] = FreshClaimList();
    (*progress)["dailyAdWatchData"] = FreshAdList();
  }
  store_.SetPlayerDatum(playerId, kProgressKey, progress->dump(), CalendarTime::UnixSeconds(now));
}

// The record as callers see it, under keys spelled exactly as here. The balance, referredBy and
// lastLoginDay are left out.
nlohmann::json ServerFunctions::UserData(const Store::Profile& p) {
  return {
      {"userName", p.userName},
      {"userCode", p.userCode},
      {"referralCode", p.referralCode},
      {"emailId", p.emailId},
      {"facebook_id", p.facebookId},
      {"account_created_time", p.accountCreatedTime},
      {"acceptedTncVersion", p.acceptedTncVersion},
      {"acceptedMarketingVersion", p.acceptedMarketingVersion},
      {"hasOptInToMarketing", p.hasOptInToMarketing},
      {"acceptedPrivacyPolicyVersion", p.acceptedPrivacyPolicyVersion},
      {"days_logged_in_count", p.daysLoggedInCount},
      {"days_logged_in_streak", p.daysLoggedInStreak},
      {"lastLoginDate", p.lastLoginDate},
      {"referralReward", p.referralReward},
      {"currentLoggedInDay", p.currentLoggedInDay},
  };
}

}  // namespace server
