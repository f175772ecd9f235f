/*
 * Builds the login canvas while it is inactive, hands the finished parts to LoginView, adds the
 * two dialogs and then activates it. Everything that should fade in hangs under one group, apart
 * from the logo, which moves by itself.
 */
#include "game/scenes/LoginScene.h"

#include "engine/platform/Platform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "game/scenes/GameManagers.h"
#include "game/scenes/LoginView.h"
#include "game/scenes/SceneKit.h"
#include "game/ui/Alert.h"
#include "game/ui/CommonPopup.h"

namespace Game::Scenes {

using engine::Color;
using engine::SceneObject;
using engine::TextAlign;

namespace {

const Color kGold = Color::FromHex(0xffd54a);
const Color kSoft = Color::FromHex(0xe9ddff);

// A text that acts as a link.
engine::Button* MakeLink(SceneObject* parent, const std::string& name, engine::Vec2 at,
                         const std::string& label) {
  // The image is fully transparent and serves as the tap area, so the whole 340 by 56 box responds
  // and not just the letters.
  engine::Image* hit = SceneKit::MakeImage(parent, name, at, {340, 56}, "", Color{0, 0, 0, 0});
  hit->SetRaycastTarget(true);
  auto* button = hit->Owner()->AddComponent<engine::Button>();
  button->SetPressedScale(0.95f);
  SceneKit::MakeText(hit->Owner(), "Label", {0, 0}, {340, 56}, "<b>" + label + "</b>", 32, kGold);
  // The underline's width is estimated from the label's length at 15.5 per character: "Privacy
  // Policy" has 14, giving 217. The bold tags are not counted.
  SceneKit::MakeImage(hit->Owner(), "Underline", {0, 24}, {label.size() * 15.5f, 3}, "ui/white",
                      Color::FromHex(0xffd54a, 0.8f));
  return button;
}

}  // namespace

void LoginScene::Build() {
  // The managers come first, so they exist even when this scene is opened directly.
  GameManagers::Ensure();
  SceneObject* canvas = SceneKit::MakeCanvas("Canvas");
  // Inactive until the end, so LoginView has all its references before it is enabled.
  canvas->SetActive(false);
  SceneKit::MakeImage(canvas, "Background", {960, 540}, {1920, 1080}, "login/bg");
  // Centred on the canvas, so children use offsets from the middle: the logo at y -270 lands at
  // canvas y 270.
  SceneObject* content =
      engine::RectTransform::CreateObject("Content", canvas, {960, 540}, {1920, 1080});
  SceneKit::MakeImage(content, "LogoGlow", {0, -270}, {1300, 900}, "ui/glow_soft",
                      Color::FromHex(0xffb84d, 0.28f));
  engine::Image* logo = SceneKit::MakeImage(content, "Logo", {0, -270}, {960, 336}, "splash/logo");

  SceneObject* elements =
      engine::RectTransform::CreateObject("LoginElements", content, {0, 0}, {1920, 1080});
  // LoginView fades the elements through this group; the background, logo and version text lie
  // outside it.
  auto* group = elements->AddComponent<engine::CanvasGroup>();
  SceneKit::MakeImage(elements, "Panel", {0, 215}, {1060, 500}, "login/panel");

  // The button's picture carries its "PLAY AS GUEST" label.
  engine::Button* guest =
      SceneKit::MakeButton(elements, "GuestButton", {0, 70}, {560, 130}, "login/button_guest");

  // The legal statement: a box and its sentence.
  engine::Image* box =
      SceneKit::MakeImage(elements, "LegalToggle", {-420, 215}, {72, 72}, "ui/checkbox_off");
  box->SetRaycastTarget(true);
  engine::Image* tick =
      SceneKit::MakeImage(box->Owner(), "Checkmark", {0, 0}, {72, 72}, "ui/checkbox_on");
  auto* toggle = box->Owner()->AddComponent<engine::Toggle>();
  toggle->SetCheckmark(tick);
  // Starts unticked, so the player has to accept before the guest button signs in; no change event
  // is sent for this initial state.
  toggle->SetIsOnWithoutNotify(false);
  SceneKit::MakeText(elements, "LegalStatement", {50, 215}, {820, 100},
                     "I am 18 or older and I accept the Terms of Service and the Privacy Policy.",
                     32, kSoft, TextAlign::Left);

  engine::Button* terms = MakeLink(elements, "TermsButton", {-190, 305}, "Terms of Service");
  engine::Button* privacy = MakeLink(elements, "PrivacyButton", {190, 305}, "Privacy Policy");

  engine::Text* error = SceneKit::MakeText(
      elements, "TncErrorMessage", {0, 385}, {1000, 50},
      "Please accept the Terms of Service and the Privacy Policy to play.", 30, Color::FromHex(0xff6b6b));
  error->SetBold(true);
  engine::Text* message =
      SceneKit::MakeText(elements, "Message", {0, 490}, {1200, 44}, "", 28, kSoft);
  SceneKit::MakeText(canvas, "Version", {1800, 1050}, {220, 36},
                     "v" + engine::Platform::AppVersion(), 24, Color::FromHex(0xb8a8e0),
                     TextAlign::Right);

  auto* view = canvas->AddComponent<UI::LoginView>();
  view->guestLoginButton = guest;
  view->legalStatementToggle = toggle;
  // The view takes the scene objects of the message, logo and error text, not their text or image
  // components.
  view->message = message->Owner();
  view->gameLogoRect = logo->Owner();
  view->loginElements = group;
  view->privacyPolicyButton = privacy;
  view->termsOfServiceButton = terms;
  view->tncErrorMessage = error->Owner();
  // With this box in the scene, the popup hooks set by GameManagers have a dialog to use instead
  // of a toast.
  UI::CommonPopup::Build(canvas);
  UI::Alert::Build(canvas);
  canvas->SetActive(true);
}

}  // namespace Game::Scenes
