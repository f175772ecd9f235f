/*
 * Shows the weekly leaderboard and pays out the prizes the player has won. The first showing by a
 * signed-in player requests the entries and the unclaimed rewards. The entries fill the player's
 * own row and the scrolling list, while the rewards wait in waiting_ and are offered one popup at
 * a time. A claim runs from the popup through ClaimReward to the backend, whose acceptance pays
 * the coins and brings up the next prize. Replies arrive through callbacks that check whether the
 * view still exists.
 */
#include "game/progression/social/LeaderboardView.h"

#include <algorithm>
#include "engine/core/SceneObject.h"

#include "engine/core/Log.h"
#include "engine/platform/Toast.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "game/backend/PlayFabManager.h"
#include "game/progression/UserDataManager.h"
#include "game/services/InHouseAdView.h"
#include "game/ui/CurrencyFormatter.h"
#include "game/ui/UIBuilder.h"
#include "game/ui/UITextConstants.h"
#include "game/ui/ViewHandler.h"

namespace Game::UI {

using GlobalConstants::UIViewType;
using Managers::PlayFabManager;

void LeaderboardView::OnCreate() {
  UIViewBase::OnCreate();
  if (auto* handler = ViewHandler::Instance()) handler->RegisterView(this, UIViewType::LeaderBoard);
}

void LeaderboardView::OnDestroy() {
  if (auto* handler = ViewHandler::Instance())
    handler->UnRegisterView(this, UIViewType::LeaderBoard);
}

void LeaderboardView::OnStart() {
  if (backButton) backButton->OnClick().AddListener([this] { Hide(); });
}

void LeaderboardView::Load() {
  UIViewBase::Load();
  if (adView) adView->TrackShowingAdEvent();
  // The view sits hidden in the lobby: its first showing is its first start.
  if (read_) return;
  read_ = true;
  auto* users = Managers::UserDataManager::Instance();
  if (users && users->CurrentLoginType() != GlobalConstants::LoginType::Guest) Init();
}

void LeaderboardView::Init() {
  auto* users = Managers::UserDataManager::Instance();
  auto* backend = PlayFabManager::Instance();
  if (!users || !backend) return;
  // The callback holds a Ptr rather than a bare this, so a reply that comes after the view is gone
  // is ignored.
  engine::Ptr<LeaderboardView> self = this;
  backend->GetLeaderboardData(
      [self](const std::vector<Networking::PlayFab::PlayerLeaderboardEntry>& entries) {
        if (self) self->PopulateData(entries);
      },
      {});
  CheckRewards();
}

void LeaderboardView::CheckRewards() {
  auto* backend = PlayFabManager::Instance();
  if (!backend) return;
  engine::Ptr<LeaderboardView> self = this;
  backend->GetLeaderboardRewards(
      [self](const std::vector<Networking::PlayFab::LeaderboardReward>& rewards) {
        if (!self || rewards.empty()) return;
        // The whole list is kept though only the first prize is offered: ClaimReward takes the
        // next one from it after each payment.
        self->waiting_ = rewards;
        self->ShowClaimPopup(self->waiting_.front());
      },
      {});
}

std::vector<std::string> LeaderboardView::ClaimMessages(
    const Networking::PlayFab::LeaderboardReward& reward) {
  // The first line may wrap for a large prize: the rank goes on the last.
  return {std::string(Core::UITextConstants::RewardMessage1) + " " +
              Utility::CurrencyFormatter::FormatCurrency(reward.amount) + " " +
              Core::UITextConstants::RewardMessage2,
          "", "for rank " + std::to_string(reward.rank) + " in the week of " + reward.weekStart};
}

std::string LeaderboardView::PrizeText(const Scriptables::RewardScriptable& table) {
  int32_t lastRank = 0;
  int32_t top = 0;
  for (const auto& reward : table.rewards) {
    // Both maxima are taken separately, so the table needs no particular order. Ranks 1, 2 and 3
    // with amounts 5000, 3000 and 1000 give lastRank 3 and top 5000, the "Top 3 win up to" line.
    lastRank = std::max(lastRank, reward.rank);
    top = std::max(top, reward.amount);
  }
  // No reward with a rank above 0 leaves lastRank at its start value, and the caption stays blank.
  if (lastRank == 0) return "";
  return "Top " + std::to_string(lastRank) + " win up to " +
         Utility::CurrencyFormatter::FormatCurrency(top) + " GC when the week ends";
}

void LeaderboardView::ShowClaimPopup(const Networking::PlayFab::LeaderboardReward& reward) {
  engine::Log::Info("ShowClaimPopup : " + std::to_string(reward.amount));
  if (!claimPopup) return;
  engine::Ptr<LeaderboardView> self = this;
  // The reward is copied into the callback, because the button may be pressed long after this call
  // has returned and waiting_ may have changed by then.
  claimPopup->Show(ClaimMessages(reward), [self, reward] {
    if (!self || !self->claimPopup) return;
    // The button is disabled before the request goes out, so a second tap can't send the same
    // claim twice. Either reply enables it again.
    self->claimPopup->SetButtonInteractable(false);
    self->ClaimReward(reward);
  });
}

void LeaderboardView::ClaimReward(const Networking::PlayFab::LeaderboardReward& reward) {
  auto* backend = PlayFabManager::Instance();
  if (!backend) return;
  engine::Ptr<LeaderboardView> self = this;
  backend->ClaimLeaderboardReward(
      reward.week,
      [self](const Networking::PlayFab::LeaderboardReward& paid) {
        // The coins are given before the view is checked: a prize the backend has accepted must
        // reach the player even if the view is gone by now. The amount is the one in the backend's
        // reply, not the one the popup offered.
        if (auto* users = Managers::UserDataManager::Instance())
          users->GiveGC(paid.amount, "Leaderboard");
        if (!self || !self->claimPopup) return;
        self->claimPopup->Hide();
        // The button must be usable again before the popup is shown for the next prize.
        self->claimPopup->SetButtonInteractable(true);
        auto& waiting = self->waiting_;
        // The paid prize is found by its week, so every waiting entry of that week goes. With
        // weeks A and B waiting, paying A leaves B, and its popup opens next.
        waiting.erase(std::remove_if(waiting.begin(), waiting.end(),
                                     [&](const auto& r) { return r.week == paid.week; }),
                      waiting.end());
        if (!waiting.empty()) self->ShowClaimPopup(waiting.front());
      },
      [self](const std::string& message) {
        // After a failure the popup stays open and the prize stays in waiting_, so the player can
        // press the button again.
        if (self && self->claimPopup) self->claimPopup->SetButtonInteractable(true);
        engine::Toast::Show(message, 2);
      });
}

void LeaderboardView::PopulateData(
    const std::vector<Networking::PlayFab::PlayerLeaderboardEntry>& entries) {
  auto* backend = PlayFabManager::Instance();
  // The player's own row is filled only if their id is among the entries; otherwise it keeps what
  // it showed before.
  for (const auto& e : entries)
    if (backend && currentUserObject && e.PlayFabId == backend->playFabID())
      currentUserObject->Init(e);
  if (!leaderboardScrollController) return;
  engine::SceneObject* content = leaderboardScrollController->Owner();
  // The rows get their own copy of the entries. The lambda falls back to the controller's object
  // as parent when the list passes none.
  leaderboardScrollController->Init(
      [content](engine::SceneObject* parent) {
        return LeaderboardObject::Build(parent ? parent : content, "Row", {0, 0}, 1080, false);
      },
      entries);
}

void LeaderboardView::Hide() {
  if (auto* handler = ViewHandler::Instance()) handler->Unload();
}

LeaderboardView* LeaderboardView::Build(engine::SceneObject* parent) {
  using engine::Color;
  engine::SceneObject* root = UIBuilder::PopupRoot("LeaderboardView", parent, 600);
  engine::SceneObject* window = root->Find("Root/Window");
  engine::SceneObject* box =
      UIBuilder::TitledBox(window, {0, 20}, {1200, 960}, "WEEKLY LEADERBOARD", 620, 40);
  engine::Button* back = UIBuilder::CornerClose(box, {1200, 960}, "BackButton");
  UIBuilder::Label(box, "Caption", {0, -395}, {1000, 50}, "Top players by coins won this week", 30,
                   Color::FromHex(0xd9ccff));
  engine::SceneObject* viewport =
      engine::RectTransform::CreateObject("List", box, {0, -25}, {1100, 560});
  viewport->AddComponent<engine::Mask>();
  auto* list = viewport->AddComponent<engine::ScrollList>();
  auto* controller = viewport->AddComponent<LeaderboardScrollController>();
  // The controller needs its list before Init is called, since Apply returns early without one.
  controller->list = list;
  LeaderboardObject* own = LeaderboardObject::Build(box, "CurrentUser", {0, 310}, 1080, true);
  engine::Text* prizes = UIBuilder::Label(box, "Prizes", {0, -350}, {1000, 40}, "", 28,
                                          Color::FromHex(0xffe27a), true);
  InHouseAdView* ad = InHouseAdView::BuildBanner(
      box, {0, 420}, {900, 68}, InHouseAdView::AdLocation::Leaderboard,
      "_BannerAd_LumoraMini_Leaderboard", "Leaderboard", InHouseAdView::Art::Strip);
  // The claim popup is built under parent, beside the view's root, so switching the root on and
  // off doesn't touch it.
  Popup::OneButtonPopup* claim = Popup::OneButtonPopup::Build(parent, "WEEKLY PRIZE");
  // The root stays inactive until the fields are filled. OnStart adds the back button's listener
  // only if backButton is already set, so activating the root earlier could leave the button dead.
  root->SetActive(false);
  auto* view = root->AddComponent<LeaderboardView>();
  try {
    // A table that fails to load is logged and the view is still built, with rewardScriptable left
    // as it was constructed.
    view->rewardScriptable = Scriptables::RewardScriptable::Load();
  } catch (const std::exception& error) {
    engine::Log::Error(error.what());
  }
  prizes->SetText(PrizeText(view->rewardScriptable));
  view->prizeText = prizes;
  view->claimPopup = claim;
  view->currentUserObject = own;
  view->leaderboardScrollController = controller;
  view->backButton = back;
  view->adView = ad;
  root->SetActive(true);
  return view;
}

}  // namespace Game::UI
