/*
 * Takes a screenshot, shows it in a preview and hands it to the platform's share function. Load
 * starts a routine that waits a frame, captures to a file and only then lets the base class load
 * the view. The file's path stays in _screenShotTexture, where Share finds it.
 */
#include "game/progression/social/ShareView.h"
#include "engine/core/SceneObject.h"

#include "engine/platform/Platform.h"
#include "engine/ui/Assets.h"
#include "game/ui/UIBuilder.h"
#include "game/ui/ViewHandler.h"

namespace Game::UI {

using GlobalConstants::UIViewType;

void ShareView::OnCreate() {
  UIViewBase::OnCreate();
  if (auto* handler = ViewHandler::Instance()) handler->RegisterView(this, UIViewType::Share);
}

void ShareView::OnDestroy() {
  if (auto* handler = ViewHandler::Instance()) handler->UnRegisterView(this, UIViewType::Share);
}

void ShareView::OnStart() {
  if (closeButton) closeButton->OnClick().AddListener([this] { Hide(); });
  if (shareButton) shareButton->OnClick().AddListener([this] { Share(); });
}

void ShareView::Load() {
  // The capture comes first, so it shows the screen without this view.
  engine::Ptr<ShareView> self = this;
  CaptureScreenshot([self] {
    // The base Load is named explicitly: calling this class's own Load here would start another
    // capture.
    if (self) self->UIViewBase::Load();
  });
}

void ShareView::CaptureScreenshot(std::function<void()> onComplete) {
  StartRoutine(CaptureAtFrameEnd(std::move(onComplete)));
}

engine::Routine ShareView::CaptureAtFrameEnd(std::function<void()> onComplete) {
  co_await engine::NextFrame();
  const std::string path = (engine::Platform::DataDir() / "Image.png").string();
  if (engine::Platform::CaptureScreenshot(path)) {
    // Set only after a successful capture, so a failed one leaves the earlier path and preview in
    // place.
    _screenShotTexture = path;
    if (screenShotImage) {
      // A fresh id per capture, so a texture cache never shows the last one.
      static uint64_t captures = 0;
      auto picture = std::make_shared<engine::Sprite>();
      picture->name = "share/capture";
      const auto size = engine::Platform::ScreenSize();
      picture->width = size.width;
      picture->height = size.height;
      picture->file = path;
      // The fixed part fills the top 16 bits and the counter the bits below, so the first capture
      // gets 0x5ca9000000000001 and the next ends in 2. The file path is the same each time and
      // can't tell captures apart.
      picture->id = (uint64_t{0x5ca9} << 48) | ++captures;
      screenShotImage->SetSprite(std::move(picture));
    }
  }
  // Runs after a failed capture too; otherwise the view would never open.
  if (onComplete) onComplete();
}

void ShareView::Share() {
  // With no capture there is no picture to send, so the button does nothing.
  if (_screenShotTexture.empty()) return;
  engine::Platform::Share(kShareText, "", _screenShotTexture);
}

void ShareView::Hide() {
  if (auto* handler = ViewHandler::Instance()) handler->Unload();
}

ShareView* ShareView::Build(engine::SceneObject* parent) {
  using engine::Color;
  engine::SceneObject* root = UIBuilder::PopupRoot("ShareView", parent, 650);
  engine::SceneObject* box =
      UIBuilder::TitledBox(root->Find("Root/Window"), {0, 0}, {1100, 820}, "SHARE", 520);
  engine::Button* close = UIBuilder::CornerClose(box, {1100, 820});
  engine::Image* preview = UIBuilder::Icon(box, "ScreenShot", {0, -40}, {896, 504}, "ui/white");
  engine::Button* share = UIBuilder::MakeButton(box, "ShareButton", {0, 310}, {400, 110}, "SHARE",
                                                "ui/button_green", 44);
  // Kept inactive until the buttons are set, since OnStart skips any that are null.
  root->SetActive(false);
  auto* view = root->AddComponent<ShareView>();
  view->closeButton = close;
  view->shareButton = share;
  view->screenShotImage = preview;
  root->SetActive(true);
  return view;
}

}  // namespace Game::UI
