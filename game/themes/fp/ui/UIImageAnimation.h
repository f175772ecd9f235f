#pragma once
#include "game/themes/fp/ui/FrameAnimation.h"

namespace engine {
class Image;
}

namespace Game::FP::UI {

// Frame-by-frame pictures on an interface image (the image on its own object), after an
// optional wait with the image hidden.
class UIImageAnimation : public FrameAnimation {
 public:
  int delay = 0;  // whole seconds to wait, hidden, before starting

  // From the first frame, after the delay where there is one.
  void CallForAnimation() override;

 protected:
  void OnCreate() override;
  void OnDisable() override;
  void ShowFrame(const std::shared_ptr<const engine::Sprite>& frame) override;

 private:
  engine::Routine DelayThenStart();
  engine::Image* target_ = nullptr;
  bool delayed_ = false;  // the wait before this start is done
};

}  // namespace Game::FP::UI
