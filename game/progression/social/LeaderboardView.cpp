#include "game/progression/social/LeaderboardView.h"
#include "engine/core/SceneObject.h"

#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "game/backend/PlayFabManager.h"
#include "game/progression/UserDataManager.h"
#include "game/services/InHouseAdView.h"
#include "game/ui/UIBuilder.h"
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
  engine::Ptr<LeaderboardView> self = this;
  backend->GetLeaderboardData(
      [self](const std::vector<Networking::PlayFab::PlayerLeaderboardEntry>& entries) {
        if (self) self->PopulateData(entries);
      },
      {});
}

void LeaderboardView::PopulateData(
    const std::vector<Networking::PlayFab::PlayerLeaderboardEntry>& entries) {
  auto* backend = PlayFabManager::Instance();
  for (const auto& e : entries)
    if (backend && currentUserObject && e.PlayFabId == backend->playFabID())
      currentUserObject->Init(e);
  if (!leaderboardScrollController) return;
  engine::SceneObject* content = leaderboardScrollController->Owner();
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
  UIBuilder::Label(box, "Caption", {0, -390}, {1000, 50}, "Top players by coins won this week", 30,
                   Color::FromHex(0xd9ccff));
  engine::SceneObject* viewport =
      engine::RectTransform::CreateObject("List", box, {0, -40}, {1100, 600});
  viewport->AddComponent<engine::Mask>();
  auto* list = viewport->AddComponent<engine::ScrollList>();
  auto* controller = viewport->AddComponent<LeaderboardScrollController>();
  controller->list = list;
  LeaderboardObject* own = LeaderboardObject::Build(box, "CurrentUser", {0, 310}, 1080, true);
  InHouseAdView* ad =
      InHouseAdView::BuildBanner(box, {0, 415}, {700, 90}, InHouseAdView::AdLocation::Leaderboard,
                                 "_BannerAd_LumoraMini_Leaderboard", "Leaderboard");
  root->SetActive(false);
  auto* view = root->AddComponent<LeaderboardView>();
  view->currentUserObject = own;
  view->leaderboardScrollController = controller;
  view->backButton = back;
  view->adView = ad;
  root->SetActive(true);
  return view;
}

}  // namespace Game::UI
