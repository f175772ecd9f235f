#pragma once
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "server/Clock.h"
#include "server/FacebookVerifier.h"
#include "server/GameRules.h"
#include "server/LeaderboardCache.h"
#include "server/SessionCache.h"
#include "server/Store.h"

namespace server {

// The server functions that "executeFunction" runs, always for the calling player. Before a
// function runs, the service has refused any `playFabID`, `playFabId` or `currentPlayerId`
// argument that names someone else; an absent one means the caller.
//
// The player record ("UserData") that several functions return is a JSON object with the keys
// userName, userCode, referralCode, emailId, facebook_id, account_created_time,
// acceptedTncVersion, acceptedMarketingVersion, hasOptInToMarketing,
// acceptedPrivacyPolicyVersion, days_logged_in_count, days_logged_in_streak, lastLoginDate,
// referralReward, and also currentLoggedInDay.
//
//  "createNewUser" {userName?, emailId?, playFabID?} -> UserData
//      Creates the player record: a unique 8-character userCode, a unique 6-character
//      referralCode, account_created_time (ISO 8601 UTC), and the title's current terms and
//      privacy versions as accepted (the player accepted both at sign-up; marketing is asked
//      separately). Absent strings are stored empty. Called again, it returns the existing
//      record unchanged.
//  "handleLogin" (no arguments) -> UserData
//      Counts today's login (LoginStreak) and writes currentLoggedInDay into the stored
//      "userProgress"; a fresh cycle (and a claim or ad list that does not hold seven entries)
//      also gets fresh dailyLoginRewardClaimData and dailyAdWatchData lists. Other fields of
//      "userProgress" are kept as the client wrote them.
//  "updateGC" {amount (32-bit int), isSubstracting (bool), changeId?, playFabID?} -> the new
//  balance
//      The balance the server knows: the record's starting coins (GameRules) plus all reported
//      changes (64-bit, saturating). A debit that would take it below zero is refused with
//      InsufficientBalance. A change sent again with a changeId already counted (up to 64
//      bytes) leaves the balance as it is and answers it. Credits are added to the week's coins
//      won, which bound the week's "Earned GC"; debits count as stakes for the referral.
//  "updateUserConsentVersion" {configType 1..4, action 0|1, playFabID?} -> UserData
//      Accepting records the title's current version of the policy (3 = terms and privacy);
//      declining clears it. Marketing (4) also sets hasOptInToMarketing.
//
// "handleLogin" and "updateUserConsentVersion" run in every login chain; an account whose
// "createNewUser" never arrived gets an empty record from them, so that it can still sign in
// (otherwise each login would end in ProfileDoesNotExist and a forced logout).
//  "linkFacebook" {fbToken, fbid?} -> {"facebook_id": the id the token proves}
//      The configured FacebookVerifier must accept the token (and prove fbid when given):
//      FacebookNotConfigured without a verifier, FacebookTokenRefused when it refuses.
//      Refused with FacebookIdInUse when another account holds that id.
//  "processReferral" {referralCode, currentPlayerId?} -> {"success": bool, "message": text}
//      Codes are matched without regard to case. One referral per account; never the caller's
//      own code. The referrer's referralReward grows by one once the referred player has
//      staked GameRules::referralStakes spins, at most referralsPerWeek a week per code.
//  "claimReferralRewards" {playFabID?} -> {"claimed": n}
//      Resets referralReward to 0; NothingToClaim when it is 0. The client pays the coins.
//  "getLeaderboardRewards" {playFabID?} -> {"rewards": [{week, weekStart, rank, amount}]}
//      The caller's prizes not yet claimed, oldest week first. First ranks every closed week
//      (CloseEndedWeeks).
//  "claimLeaderboardReward" {week, playFabID?} -> {week, weekStart, rank, amount}
//      Marks the caller's prize of `week` claimed, once; NothingToClaim for a week the caller
//      did not win (or that has not closed) and for a prize already claimed. The client pays
//      the coins, as for referrals.
//  "deleteUserAccount" {playFabId?} -> {"deleted": true}
//      Erases the record, player data and statistics, unlinks the custom id and leaves a
//      tombstone: later requests with the account's tickets get AccountDeleted.
//
// The other functions (but deleteUserAccount) answer ProfileDoesNotExist when the caller has
// no player record.
class ServerFunctions {
 public:
  // Counters the server keeps beside the players' statistics; no client statistic name starts
  // with kServerStatisticPrefix.
  static constexpr char kServerStatisticPrefix = '$';
  static constexpr const char* kWonStatistic = "$won";              // coins credited, per week
  static constexpr const char* kStakesStatistic = "$stakes";        // debits ever (week 0)
  static constexpr const char* kReferralsStatistic = "$referrals";  // counted, per week
  static constexpr const char* kReferralCountedStatistic = "$referralCounted";  // week 0
  // The weekly leaderboard of coins won; never above kWonStatistic of the week.
  static constexpr const char* kEarnedStatistic = "Earned GC";

  // `facebook` may be null (no verifier configured).
  ServerFunctions(Store& store, LeaderboardCache& board, SessionCache& sessions,
                  const GameRules& rules, FacebookVerifier* facebook)
      : store_(store), board_(board), sessions_(sessions), rules_(rules), facebook_(facebook) {}

  // Runs `name` for `playerId`; `args` is an object. Throws ApiError on refusal.
  nlohmann::json Call(const std::string& name, const std::string& playerId,
                      const nlohmann::json& args, Clock::TimePoint now);

 private:
  struct Invocation {
    const std::string& playerId;
    const nlohmann::json& args;
    Clock::TimePoint now;
  };

  nlohmann::json CreateNewUser(const Invocation& call);
  nlohmann::json HandleLogin(const Invocation& call);
  nlohmann::json UpdateGC(const Invocation& call);
  nlohmann::json UpdateUserConsentVersion(const Invocation& call);
  nlohmann::json LinkFacebook(const Invocation& call);
  nlohmann::json ProcessReferral(const Invocation& call);
  nlohmann::json ClaimReferralRewards(const Invocation& call);
  nlohmann::json GetLeaderboardRewards(const Invocation& call);
  nlohmann::json ClaimLeaderboardReward(const Invocation& call);
  nlohmann::json DeleteUserAccount(const Invocation& call);

  // Ranks each week before the current one that has an "Earned GC" board and was not ranked
  // yet: its top GameRules::leaderboardPrizes ranks (totals above 0) get their prizes. A closed
  // week's board no longer changes, so ranking it at the first request after it closed gives
  // what ranking it at the close would have.
  void CloseEndedWeeks(Clock::TimePoint now);
  static nlohmann::json PrizeJson(const Store::Prize& prize);

  Store::Profile RequireProfile(const std::string& playerId);
  // The record, created empty when missing: the login chain must not fail for want of it.
  Store::Profile ProfileForLogin(const std::string& playerId, Clock::TimePoint now);
  Store::Profile NewProfile(const std::string& playerId, Clock::TimePoint now);
  std::string UniqueCode(std::size_t length);
  void WriteStreakIntoProgress(const std::string& playerId, int day, bool freshCycle,
                               Clock::TimePoint now);
  static nlohmann::json UserData(const Store::Profile& profile);

  // Counts the caller's stake toward its referral, and the referral once it has played enough.
  void CountStake(const std::string& playerId, Clock::TimePoint now);
  void CountReferralIfPlayed(const std::string& playerId, const Store::Profile& profile,
                             Clock::TimePoint now);

  Store& store_;
  LeaderboardCache& board_;
  SessionCache& sessions_;
  const GameRules& rules_;
  FacebookVerifier* facebook_;
};

}  // namespace server
