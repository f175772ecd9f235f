#pragma once
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/backend/LeaderboardReward.h"
#include "game/backend/PlayerLeaderboardEntry.h"
#include "game/progression/RewardScriptable.h"
#include "game/progression/social/LeaderboardObject.h"
#include "game/progression/social/LeaderboardScrollController.h"
#include "game/ui/UIViewBase.h"
#include "game/ui/popup/OneButtonPopup.h"

namespace Game::UI {

class InHouseAdView;

// The week's top players by "Earned GC", in a recycling list, with the player's own row.
// Signed-in players only; read once when the view first shows. A prize the player won in a
// closed week (the backend ranks it) opens the claim popup then; the coins are paid only once
// the backend accepted the claim.
class LeaderboardView : public UIViewBase {
 public:
  engine::Ptr<LeaderboardObject> currentUserObject;
  engine::Ptr<LeaderboardScrollController> leaderboardScrollController;
  engine::Ptr<engine::Button> backButton;
  engine::Ptr<Popup::OneButtonPopup> claimPopup;
  engine::Ptr<engine::Text> prizeText;  // what the week's top ranks win
  Scriptables::RewardScriptable rewardScriptable;
  engine::Ptr<InHouseAdView> adView;

  void Init();
  void PopulateData(const std::vector<Networking::PlayFab::PlayerLeaderboardEntry>& entries);
  // Asks the backend for prizes won and not claimed, and offers the first.
  void CheckRewards();
  void ShowClaimPopup(const Networking::PlayFab::LeaderboardReward& reward);
  void ClaimReward(const Networking::PlayFab::LeaderboardReward& reward);
  // The claim popup's lines for `reward`.
  static std::vector<std::string> ClaimMessages(
      const Networking::PlayFab::LeaderboardReward& reward);
  // The caption line naming the prizes of `table`; empty without prizes.
  static std::string PrizeText(const Scriptables::RewardScriptable& table);
  void Load() override;
  void Hide();

  static LeaderboardView* Build(engine::SceneObject* parent);

 protected:
  void OnCreate() override;
  void OnDestroy() override;
  void OnStart() override;

 private:
  bool read_ = false;
  std::vector<Networking::PlayFab::LeaderboardReward> waiting_;  // prizes still to offer
};

}  // namespace Game::UI
