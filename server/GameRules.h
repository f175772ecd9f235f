#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace server {

// The game's own numbers that the server checks the client's reports against.
struct GameRules {
  // A new player record's balance: the coins every new save starts with, so that the server's
  // balance follows the player's.
  std::int64_t startingCoins = 0;
  // A referral counts for its code's owner once the referred player has staked this many spins.
  int referralStakes = 20;
  // Referrals counted per code and week (Monday 00:00 UTC); the rest wait for a later week.
  int referralsPerWeek = 5;
  // The most one "updateGC" credit may bring (the largest win the game can pay); 0: no bound.
  std::int64_t largestWin = 0;

  // The coins a closed week's leaderboard pays by rank (1-based); ranks not listed win nothing.
  struct LeaderboardPrize {
    int rank = 0;
    std::int64_t amount = 0;
  };
  std::vector<LeaderboardPrize> leaderboardPrizes;
  // The prize of `rank`, 0 when the rank wins nothing.
  std::int64_t PrizeFor(int rank) const;
  // The lowest rank that wins a prize, 0 when none does.
  int LastPrizeRank() const;

  // The rules with the starting coins and the leaderboard prizes of the game's data folder
  // (`assets`: progression/GameDataScriptable.json and progression/RewardScriptable.json, the
  // second optional). Throws std::runtime_error when a file there cannot be read.
  static GameRules FromGameData(const std::string& assetsDir);
};

}  // namespace server
