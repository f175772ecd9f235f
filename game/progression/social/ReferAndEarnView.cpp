/*
 * Shows the player's referral code, shares it, and pays out rewards for referred friends. The
 * first showing by a signed-in player runs Init, which may open the referral-code view for a new
 * account, fills in the code and then checks for a waiting reward. A reward goes from CheckReward
 * to the claim popup and on to ClaimReward, where the coins are given once the backend accepts.
 * The same amount travels through all these steps.
 */
#include "game/progression/social/ReferAndEarnView.h"
#include "engine/core/SceneObject.h"

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Toast.h"
#include "game/backend/LoginManager.h"
#include "game/backend/PlayFabManager.h"
#include "game/frame/constants/Constants.h"
#include "game/progression/UserDataManager.h"
#include "game/services/InHouseAdView.h"
#include "game/ui/CurrencyFormatter.h"
#include "game/ui/UIBuilder.h"
#include "game/ui/UITextConstants.h"
#include "game/ui/ViewHandler.h"

namespace Game::UI {

using GlobalConstants::UIViewType;
using Managers::PlayFabManager;

std::string ReferAndEarnView::ShareText(const std::string& code) {
  return "Here is the referral code : " + code +
         " \n Let's spin and win together at Lumora Casino Mini! Can't wait to see you at the "
         "reels!";
}

void ReferAndEarnView::OnCreate() {
  UIViewBase::OnCreate();
  if (auto* handler = ViewHandler::Instance())
    handler->RegisterView(this, UIViewType::ReferAndEarn);
}

void ReferAndEarnView::OnDestroy() {
  if (auto* handler = ViewHandler::Instance())
    handler->UnRegisterView(this, UIViewType::ReferAndEarn);
}

void ReferAndEarnView::OnStart() {
  if (closeButton) closeButton->OnClick().AddListener([this] { OnCloseView(); });
  if (shareButton) shareButton->OnClick().AddListener([this] { Share(); });
}

void ReferAndEarnView::Load() {
  UIViewBase::Load();
  if (adView) adView->TrackShowingAdEvent();
  // Hidden in the lobby rather than inactive: the first showing is the view's start.
  if (started_) return;
  // Set before Init runs, so later showings only do the base loading and the ad tracking.
  started_ = true;
  auto* users = Managers::UserDataManager::Instance();
  if (users && users->CurrentLoginType() != GlobalConstants::LoginType::Guest) Init();
}

void ReferAndEarnView::Init() {
  auto* login = Managers::LoginManager::Instance();
  auto* backend = PlayFabManager::Instance();
  // The referral-code view opens only for a new account with login data. The static flag is shared
  // by all instances, so rebuilding this view doesn't bring that one up again.
  if (login && login->GetLoginData() && !showedPopup && backend && backend->isNewAccount()) {
    showedPopup = true;
    if (auto* handler = ViewHandler::Instance()) handler->Load(UIViewType::Referrel);
  }
  if (backend && backend->userData()) {
    // The code is kept in a member as well as on the label, because Share builds its text from the
    // member.
    _referralCode = backend->userData()->referralCode;
    if (referralCode) referralCode->SetText(_referralCode);
  }
  // Runs whether or not the referral-code view was opened above, so both can come up in the same
  // showing.
  CheckReward();
}

void ReferAndEarnView::CheckReward() {
  auto* backend = PlayFabManager::Instance();
  auto* users = Managers::UserDataManager::Instance();
  if (!backend || !backend->userData() || !users || !users->gameData) return;
  const int32_t waiting = backend->userData()->referralReward;
  // The backend's figure is a number of rewards, not coins, so it is multiplied by the coins for
  // each: 3 waiting at 2,000 make 6,000. Widening it first keeps the product in 64 bits; 50,000
  // times 50,000 would already overflow 32. Zero or less opens nothing.
  if (waiting > 0) ShowClaimPopup(int64_t{waiting} * users->GameData().referrelRewardGCCount);
}

void ReferAndEarnView::ShowClaimPopup(int64_t rewardAmount) {
  engine::Log::Info("ShowClaimPopup : " + std::to_string(rewardAmount));
  if (!claimPopup) return;
  engine::Ptr<ReferAndEarnView> self = this;
  claimPopup->Show({std::string(Core::UITextConstants::RewardMessage1) + " " +
                    Utility::CurrencyFormatter::FormatCurrency(rewardAmount) + " " +
                    Core::UITextConstants::RewardMessage2},
                   [self, rewardAmount] {
                     if (!self || !self->claimPopup) return;
                     // Blocks a second claim while the first is under way; both replies below
                     // enable the button again.
                     self->claimPopup->SetButtonInteractable(false);
                     self->ClaimReward(rewardAmount);
                   });
}

void ReferAndEarnView::ClaimReward(int64_t claimRewardCount) {
  auto* backend = PlayFabManager::Instance();
  if (!backend) return;
  engine::Ptr<ReferAndEarnView> self = this;
  backend->ClaimReferraleward(
      [self, claimRewardCount] {
        // This reply carries no amount, so the offered one is paid. It is paid before the view is
        // checked, so the coins arrive even if the view was destroyed while the claim was pending.
        if (auto* users = Managers::UserDataManager::Instance())
          users->GiveGC(claimRewardCount, "Referral");
        if (!self || !self->claimPopup) return;
        self->claimPopup->Hide();
        self->claimPopup->SetButtonInteractable(true);
      },
      [self](const std::string& message) {
        // The popup stays open after a failure, ready for another try, and the backend's message
        // goes to a toast. The toast shows even if the view is gone.
        if (self && self->claimPopup) self->claimPopup->SetButtonInteractable(true);
        engine::Toast::Show(message, 2);
      });
}

void ReferAndEarnView::Share() {
  engine::Platform::Share(ShareText(_referralCode),
                          GlobalConstants::Constants::LUMORA_WEBSITE_URL(), "");
}

void ReferAndEarnView::OnCloseView() {
  if (auto* handler = ViewHandler::Instance()) handler->Unload();
}

ReferAndEarnView* ReferAndEarnView::Build(engine::SceneObject* parent) {
  using engine::Color;
  engine::SceneObject* root = UIBuilder::PopupRoot("ReferAndEarnView", parent, 620);
  engine::SceneObject* box =
      UIBuilder::TitledBox(root->Find("Root/Window"), {0, 0}, {960, 760}, "REFER & EARN", 560);
  engine::Button* close = UIBuilder::CornerClose(box, {960, 760});
  UIBuilder::Label(
      box, "Body", {0, -220}, {820, 120},
      "Invite friends with your code: when they join and play, you both earn Gold Coins!", 32,
      Color::FromHex(0xd9ccff));
  engine::SceneObject* codeBox =
      UIBuilder::Panel(box, "CodeBox", {0, -60}, {520, 120}, "ui/value_box");
  UIBuilder::Label(codeBox, "Caption", {0, -38}, {480, 30}, "YOUR CODE", 24,
                   Color::FromHex(0xb7a8e8), true);
  // The dash stands until Init sets the real code. Load doesn't call Init for guests, so they keep
  // seeing the dash.
  engine::Text* code = UIBuilder::Label(codeBox, "ReferralCode", {0, 12}, {480, 70}, "-", 52,
                                        Color::FromHex(0xffe27a), true);
  engine::Button* share = UIBuilder::MakeButton(box, "ShareButton", {0, 100}, {400, 110}, "SHARE",
                                                "ui/button_green", 44);
  InHouseAdView* ad = InHouseAdView::BuildBanner(
      box, {0, 285}, {820, 62}, InHouseAdView::AdLocation::Refer_EarnView,
      "_BannerAd_LumoraMini_ReferEarn", "ReferEarn", InHouseAdView::Art::Strip);
  // Built under parent rather than root, so the popup isn't switched off with the view's root.
  Popup::OneButtonPopup* claim = Popup::OneButtonPopup::Build(parent);
  // The component is added and wired while the root is inactive. OnStart skips null buttons, so
  // both must be set before the root is activated.
  root->SetActive(false);
  auto* view = root->AddComponent<ReferAndEarnView>();
  view->closeButton = close;
  view->shareButton = share;
  view->referralCode = code;
  view->claimPopup = claim;
  view->adView = ad;
  root->SetActive(true);
  return view;
}

}  // namespace Game::UI
