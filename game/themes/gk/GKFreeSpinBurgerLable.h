#pragma once
#include "engine/core/Component.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace Game::GK {

// A burger-size label beside the stack: grey while not reached, white once active.
class GKFreeSpinBurgerLable : public engine::Component {
 public:
  engine::Image* image = nullptr;
  engine::Text* text = nullptr;

  static constexpr float kInactiveGrey = 0.67058825f;

  void SetActive(bool active);
  bool IsLableActive() const { return active_; }

 private:
  bool active_ = false;
};

}  // namespace Game::GK
