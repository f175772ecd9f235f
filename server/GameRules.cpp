/*
 * Loads the starting coins and the leaderboard prizes from JSON files and answers prize lookups by
 * rank. The coin file is required, while an absent prize file simply means no prizes. A prize file
 * that exists but has a bad entry throws, so a broken table is not mistaken for an empty one.
 */
#include "server/GameRules.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "server/JsonText.h"

namespace server {
namespace {

// An unopenable file and unparsable text both give nothing, so callers report them alike.
std::optional<nlohmann::json> ReadJson(const std::string& path) {
  std::ifstream file(path);
  if (!file) return std::nullopt;
  std::stringstream text;
  text << file.rdbuf();
  return JsonText::Parse(text.str());
}

// {"rewards": [{"rank": 1, "amount": 1000}, ...]}: ranks from 1, each once, amounts above 0.
std::vector<GameRules::LeaderboardPrize> ReadPrizes(const std::string& path) {
  if (!std::filesystem::exists(path)) return {};
  auto data = ReadJson(path);
  // Only builds the exception; each check throws it itself.
  const auto fail = [&] {
    return std::runtime_error("cannot read the leaderboard prizes from " + path);
  };
  if (!data || !data->is_object() || !data->contains("rewards") || !(*data)["rewards"].is_array())
    throw fail();
  std::vector<GameRules::LeaderboardPrize> prizes;
  for (const auto& entry : (*data)["rewards"]) {
    if (!entry.is_object() || !entry.contains("rank") || !entry["rank"].is_number_integer() ||
        !entry.contains("amount") || !entry["amount"].is_number_integer())
      throw fail();
    GameRules::LeaderboardPrize prize{entry["rank"].get<int>(),
                                      entry["amount"].get<std::int64_t>()};
    // PrizeFor returns the first match, so with rank 1 listed twice the second amount would never
    // be paid. Order and gaps are not checked.
    const bool repeated = std::any_of(prizes.begin(), prizes.end(),
                                      [&](const auto& p) { return p.rank == prize.rank; });
    if (prize.rank < 1 || prize.amount <= 0 || repeated) throw fail();
    prizes.push_back(prize);
  }
  return prizes;
}

}  // namespace

std::int64_t GameRules::PrizeFor(int rank) const {
  for (const auto& prize : leaderboardPrizes)
    if (prize.rank == rank) return prize.amount;
  return 0;
}

int GameRules::LastPrizeRank() const {
  // The largest number is the lowest place: ranks 1, 5, 3 give 5, an empty table 0.
  int last = 0;
  for (const auto& prize : leaderboardPrizes) last = std::max(last, prize.rank);
  return last;
}

GameRules GameRules::FromGameData(const std::string& assetsDir) {
  const std::string path = assetsDir + "/progression/GameDataScriptable.json";
  auto data = ReadJson(path);
  if (!data || !data->is_object() || !data->contains("defaultGC_Count") ||
      !(*data)["defaultGC_Count"].is_number_integer()) {
    throw std::runtime_error("cannot read the starting coins from " + path);
  }
  GameRules rules;
  // Members not set here keep their defaults, so largestWin stays 0, meaning no bound, until the
  // caller sets it.
  rules.startingCoins = (*data)["defaultGC_Count"].get<std::int64_t>();
  rules.leaderboardPrizes = ReadPrizes(assetsDir + "/progression/RewardScriptable.json");
  return rules;
}

}  // namespace server
