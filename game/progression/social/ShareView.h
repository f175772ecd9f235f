#pragma once
#include <functional>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/ui/UIViewBase.h"

namespace Game::UI {

// Captures the screen as it was before the view showed, previews it, and shares it.
class ShareView : public UIViewBase {
 public:
  engine::Ptr<engine::Button> closeButton, shareButton;
  engine::Ptr<engine::Image> screenShotImage;

  static constexpr const char* kShareText =
      "Let's spin and win together at Lumora Casino Mini! Can't wait to see you at the reels!";

  void Load() override;
  void CaptureScreenshot(std::function<void()> onComplete);
  void Share();
  void Hide();
  // The captured picture, empty before a capture.
  const std::string& Capture() const { return _screenShotTexture; }

  static ShareView* Build(engine::SceneObject* parent);

 protected:
  void OnCreate() override;
  void OnDestroy() override;
  void OnStart() override;

 private:
  engine::Routine CaptureAtFrameEnd(std::function<void()> onComplete);
  std::string _screenShotTexture;  // the capture's file
};

}  // namespace Game::UI
