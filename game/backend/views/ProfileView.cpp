/*
 * Fills and wires the player's profile popup. Build creates the tree inactive, assigns the handles
 * and activates it; the view then registers with the ViewHandler, which it also asks to close it.
 * OnStart writes the name and level once, whereas Load reads the player code again on each
 * showing. Click listeners follow the enabled state through stored ids.
 */
#include "game/backend/views/ProfileView.h"

#include "engine/ui/RectTransform.h"
#include "game/backend/PlayFabManager.h"
#include "game/progression/UserDataManager.h"
#include "game/services/InHouseAdView.h"
#include "game/ui/UIBuilder.h"
#include "game/ui/ViewEntry.h"
#include "game/ui/ViewHandler.h"

namespace Game::UI {

using GlobalConstants::UIViewType;
using Managers::PlayFabManager;

void ProfileView::OnCreate() {
  UIViewBase::OnCreate();
  if (auto* handler = ViewHandler::Instance()) handler->RegisterView(this, UIViewType::Profile);
}

// The handler is looked up again, since it may be gone before the view at shutdown.
void ProfileView::OnDestroy() {
  if (auto* handler = ViewHandler::Instance()) handler->UnRegisterView(this, UIViewType::Profile);
}

// The ids are kept for OnDisable. Without that removal, each disable and enable would add another
// listener and one press would act several times.
void ProfileView::OnEnable() {
  if (referButton)
    referId_ = referButton->OnClick().AddListener([this] { ShowReferAndEarnView(); });
  if (closeButton) closeId_ = closeButton->OnClick().AddListener([this] { Hide(); });
}

void ProfileView::OnDisable() {
  if (referButton) referButton->OnClick().RemoveListener(referId_);
  if (closeButton) closeButton->OnClick().RemoveListener(closeId_);
}

// Texts whose data is not there yet stay as Build made them, empty.
void ProfileView::OnStart() {
  auto* backend = PlayFabManager::Instance();
  if (userName && backend && backend->userData()) userName->SetText(backend->userData()->userName);
  auto* users = Managers::UserDataManager::Instance();
  if (level && users && users->LocalUserData())
    level->SetText("Level " + std::to_string(users->LocalUserData()->savedProgress.userLevel));
  // Without a user manager the player counts as a guest, so the refer button is hidden.
  const bool guest = !users || users->CurrentLoginType() == GlobalConstants::LoginType::Guest;
  if (referButton) referButton->Owner()->SetActive(!guest);
}

// Counts an ad showing per load, so call it just when the view is really shown.
void ProfileView::Load() {
  UIViewBase::Load();
  if (adView) adView->TrackShowingAdEvent();
  auto* backend = PlayFabManager::Instance();
  if (playerID && backend && backend->userData()) playerID->SetText(backend->userData()->userCode);
}

void ProfileView::ShowReferAndEarnView() {
  ViewEntry::Open(UIViewType::ReferAndEarn, "Refer and earn");
}

void ProfileView::Hide() {
  if (auto* handler = ViewHandler::Instance()) handler->Unload();
}

// The level and id boxes are 320 wide at x -180 and 180, which leaves a gap of 40 between them.
ProfileView* ProfileView::Build(engine::SceneObject* parent) {
  using engine::Color;
  engine::SceneObject* root = UIBuilder::PopupRoot("ProfileView", parent, 600);
  engine::SceneObject* window = root->Find("Root/Window");
  engine::SceneObject* box = UIBuilder::TitledBox(window, {0, 0}, {900, 760}, "PROFILE", 520);
  engine::Button* close = UIBuilder::CornerClose(box, {900, 760});
  engine::SceneObject* frame =
      UIBuilder::Panel(box, "Avatar", {0, -200}, {180, 180}, "ui/profile_frame");
  UIBuilder::Icon(frame, "Picture", {0, 0}, {140, 140}, "ui/avatar_default");
  engine::Text* name =
      UIBuilder::Label(box, "UserName", {0, -60}, {760, 70}, "", 44, Color::White(), true);
  engine::SceneObject* levelBox =
      UIBuilder::Panel(box, "LevelBox", {-180, 40}, {320, 90}, "ui/value_box");
  UIBuilder::Icon(levelBox, "Badge", {-120, 0}, {80, 80}, "ui/level_badge");
  engine::Text* lvl =
      UIBuilder::Label(levelBox, "Level", {30, 0}, {220, 70}, "", 34, Color::White(), true);
  engine::SceneObject* idBox =
      UIBuilder::Panel(box, "PlayerIdBox", {180, 40}, {320, 90}, "ui/value_box");
  UIBuilder::Label(idBox, "Caption", {0, -26}, {300, 30}, "PLAYER ID", 22, Color::FromHex(0xb7a8e8),
                   true);
  engine::Text* id = UIBuilder::Label(idBox, "PlayerID", {0, 12}, {300, 50}, "", 32,
                                      Color::FromHex(0xffe27a), true);
  engine::Button* refer = UIBuilder::MakeButton(box, "ReferButton", {0, 170}, {420, 100},
                                                "REFER & EARN", "ui/button_green", 38);
  InHouseAdView* ad = InHouseAdView::BuildBanner(
      box, {0, 300}, {820, 62}, InHouseAdView::AdLocation::ProfileView,
      "_BannerAd_LumoraMini_Profile", "Profile", InHouseAdView::Art::Strip);
  // The handles must be set before activation: OnEnable skips buttons that are still null, and
  // their clicks would go nowhere.
  root->SetActive(false);
  auto* view = root->AddComponent<ProfileView>();
  view->userName = name;
  view->level = lvl;
  view->playerID = id;
  view->referButton = refer;
  view->closeButton = close;
  view->adView = ad;
  root->SetActive(true);
  return view;
}

}  // namespace Game::UI
