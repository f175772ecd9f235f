/*
 * Takes a friend's referral code, sends it to the backend and closes once it is accepted. Load
 * puts the focus in the input, and Refer handles the continue button. A rejected code leaves the
 * view open with the backend's reason on the message label. The button listeners live only while
 * the component is enabled.
 */
#include "game/progression/social/ReferralView.h"
#include "engine/core/SceneObject.h"

#include "engine/ui/Assets.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/backend/PlayFabManager.h"
#include "game/services/InHouseAdView.h"
#include "game/ui/UIBuilder.h"
#include "game/ui/UITextConstants.h"
#include "game/ui/ViewHandler.h"

namespace Game::UI {

using GlobalConstants::UIViewType;

void ReferralView::OnCreate() {
  UIViewBase::OnCreate();
  if (auto* handler = ViewHandler::Instance()) handler->RegisterView(this, UIViewType::Referrel);
}

void ReferralView::OnDestroy() {
  if (auto* handler = ViewHandler::Instance()) handler->UnRegisterView(this, UIViewType::Referrel);
}

void ReferralView::OnEnable() {
  // The ids are kept so that OnDisable can remove exactly these listeners. Without that pairing,
  // each time the view is enabled again would add another listener, and one press would call Refer
  // several times.
  if (continueButton) continueId_ = continueButton->OnClick().AddListener([this] { Refer(); });
  if (closeButton) closeId_ = closeButton->OnClick().AddListener([this] { Unload(); });
}

void ReferralView::OnDisable() {
  if (continueButton) continueButton->OnClick().RemoveListener(continueId_);
  if (closeButton) closeButton->OnClick().RemoveListener(closeId_);
}

void ReferralView::Load() {
  UIViewBase::Load();
  if (adView) adView->TrackShowingAdEvent();
  if (referralCodeInput) referralCodeInput->SetFocused(true);
}

void ReferralView::Refer() {
  const std::string code = referralCodeInput ? referralCodeInput->Value() : "";
  // An empty code is answered here with a fixed message, without asking the backend.
  if (code.empty()) {
    if (message) message->SetText(Core::UITextConstants::CODE_DOES_NOT_EXIST);
    return;
  }
  auto* backend = Managers::PlayFabManager::Instance();
  if (!backend) return;
  // Stays disabled until the backend answers, so repeated presses can't send several checks at
  // once.
  if (continueButton) continueButton->SetInteractable(false);
  engine::Ptr<ReferralView> self = this;
  backend->VerifyReferralCode(
      code,
      [self] {
        if (!self) return;
        if (self->continueButton) self->continueButton->SetInteractable(true);
        // Another view may have opened on top while the answer was pending. The handler's Unload
        // isn't told which view to close, so it is used only when this one is on top; otherwise
        // the view unloads itself and leaves the other alone.
        if (auto* handler = ViewHandler::Instance(); handler && handler->TopView() == self.Get())
          handler->Unload();
        else
          self->Unload();
      },
      [self](const std::string& reason) {
        if (!self) return;
        // The view stays open with the typed code untouched, so the player can correct it and
        // press continue again.
        if (self->message) self->message->SetText(reason);
        if (self->continueButton) self->continueButton->SetInteractable(true);
      });
}

ReferralView* ReferralView::Build(engine::SceneObject* parent) {
  using engine::Color;
  engine::SceneObject* root = UIBuilder::PopupRoot("ReferralView", parent, 640);
  engine::SceneObject* box =
      UIBuilder::TitledBox(root->Find("Root/Window"), {0, 0}, {900, 700}, "GOT A CODE?", 560);
  engine::Button* close = UIBuilder::CornerClose(box, {900, 700});
  UIBuilder::Label(box, "Body", {0, -210}, {780, 100},
                   "Enter a friend's referral code and you both earn Gold Coins.", 32,
                   Color::FromHex(0xd9ccff));
  engine::SceneObject* field =
      UIBuilder::Panel(box, "ReferralCodeInput", {0, -70}, {560, 110}, "ui/value_box");
  auto* input = field->AddComponent<engine::InputField>();
  input->text =
      UIBuilder::Label(field, "Text", {0, 0}, {520, 80}, "", 48, Color::FromHex(0xffe27a), true);
  // The placeholder has the same position and size as the text label, so the hint appears where
  // the code will be typed.
  input->placeholder = UIBuilder::Label(field, "Placeholder", {0, 0}, {520, 80}, "TYPE THE CODE",
                                        36, Color::FromHex(0x8f84b8), true);
  engine::Text* msg =
      UIBuilder::Label(box, "Message", {0, 30}, {780, 60}, "", 32, Color::FromHex(0xff8a7a), true);
  engine::Button* go = UIBuilder::MakeButton(box, "ContinueButton", {0, 130}, {360, 100},
                                             "CONTINUE", "ui/button_green", 40);
  InHouseAdView* ad = InHouseAdView::BuildBanner(
      box, {0, 270}, {780, 59}, InHouseAdView::AdLocation::ReferralView,
      "_BannerAd_LumoraMini_Referral", "Referral", InHouseAdView::Art::Strip);
  // OnEnable connects only the buttons that are already set. Activating the root last makes sure
  // both are there when it runs.
  root->SetActive(false);
  auto* view = root->AddComponent<ReferralView>();
  view->referralCodeInput = input;
  view->continueButton = go;
  view->closeButton = close;
  view->message = msg;
  view->adView = ad;
  root->SetActive(true);
  return view;
}

}  // namespace Game::UI
