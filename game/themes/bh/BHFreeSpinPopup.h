#pragma once
#include <functional>

#include "game/themes/bh/BHPopupBase.h"

namespace engine {
class Button;
class SkeletonAnimation;
}  // namespace engine

namespace Game::BH {

// The start of a free-spin run: its start button is the only way into the run.
class BHFreeSpinPopup : public BHPopupBase {
 public:
  engine::SkeletonAnimation* topContentSkeletonAnimation = nullptr;
  engine::SkeletonAnimation* buttonSkeletonAnimation = nullptr;
  engine::Button* startButton = nullptr;
  std::function<void()> onStartButtonAction;

  void ShowPopup(const std::vector<std::string>& texts,
                 const std::vector<std::function<void()>>& actions) override;
  void HidePopup() override;

 protected:
  void OnCreate() override;

 private:
  void OnStartPressed();
};

}  // namespace Game::BH
