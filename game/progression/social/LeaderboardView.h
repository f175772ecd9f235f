#pragma once
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "game/backend/PlayerLeaderboardEntry.h"
#include "game/progression/social/LeaderboardObject.h"
#include "game/progression/social/LeaderboardScrollController.h"
#include "game/ui/UIViewBase.h"

namespace Game::UI {

class InHouseAdView;

// The week's top players by "Earned GC", in a recycling list, with the player's own row.
// Signed-in players only; read once when the view first shows.
class LeaderboardView : public UIViewBase {
 public:
  engine::Ptr<LeaderboardObject> currentUserObject;
  engine::Ptr<LeaderboardScrollController> leaderboardScrollController;
  engine::Ptr<engine::Button> backButton;
  engine::Ptr<InHouseAdView> adView;

  void Init();
  void PopulateData(const std::vector<Networking::PlayFab::PlayerLeaderboardEntry>& entries);
  void Load() override;
  void Hide();

  static LeaderboardView* Build(engine::SceneObject* parent);

 protected:
  void OnCreate() override;
  void OnDestroy() override;
  void OnStart() override;

 private:
  bool read_ = false;
};

}  // namespace Game::UI
