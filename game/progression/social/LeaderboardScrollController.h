#pragma once
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/ScrollList.h"
#include "game/backend/PlayerLeaderboardEntry.h"
#include "game/progression/social/LeaderboardObject.h"

namespace Game::UI {

// Feeds the leaderboard's entries to the recycling scroll list: rows come from a pool of
// unused ones or are made from the template, and are filled by index.
class LeaderboardScrollController : public engine::Component {
 public:
  using Template = std::function<LeaderboardObject*(engine::SceneObject* parent)>;

  engine::Ptr<engine::ScrollList> list;

  // Shows `entries` from the top, making rows with `makeRow`.
  void Init(Template makeRow, std::vector<Networking::PlayFab::PlayerLeaderboardEntry> entries);
  // A row for the list: from the pool (reactivated) or a new one.
  engine::SceneObject* GetObject(engine::SceneObject* content);
  // Hands a row back: deactivated and pooled.
  void ReturnObject(engine::SceneObject* row);
  // Fills `row` with entry `index`.
  void ProvideData(engine::SceneObject* row, int index);

  const std::vector<Networking::PlayFab::PlayerLeaderboardEntry>& Entries() const {
    return _leaderboardUsers;
  }

 protected:
  // Entries handed over before the list could make rows (its view still hidden) show now.
  void OnEnable() override;

 private:
  void Apply();
  Template template_;
  std::vector<Networking::PlayFab::PlayerLeaderboardEntry> _leaderboardUsers;
  std::vector<engine::Ptr<engine::SceneObject>> pool;
};

}  // namespace Game::UI
