#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "game/backend/PlayerLeaderboardEntry.h"

namespace Game::UI {

// One leaderboard row: rank, name and coins.
class LeaderboardObject : public engine::Component {
 public:
  engine::Ptr<engine::Text> userRank, userName, coinCount;

  // Rank is Position + 1; an empty name shows "Player" and a number drawn afresh each time.
  void Init(const Networking::PlayFab::PlayerLeaderboardEntry& entry);
  // The name a row shows for `entry`.
  static std::string NameOf(const Networking::PlayFab::PlayerLeaderboardEntry& entry);

  // A row object under `parent`, `width` wide; `own` draws the player's own row.
  static LeaderboardObject* Build(engine::SceneObject* parent, const std::string& name,
                                  engine::Vec2 at, float width, bool own);
};

}  // namespace Game::UI
