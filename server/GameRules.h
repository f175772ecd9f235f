#pragma once
#include <cstdint>
#include <string>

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

  // The rules with the starting coins of the game's data folder (`assets`:
  // progression/GameDataScriptable.json). Throws std::runtime_error when it cannot be read.
  static GameRules FromGameData(const std::string& assetsDir);
};

}  // namespace server
