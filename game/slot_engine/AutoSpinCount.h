#pragma once
#include <cstdint>

#include "engine/core/Component.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace Game::SlotEngine {

// One button of the auto-spin picker.
class AutoSpinCount : public engine::Component {
 public:
  engine::Button* myButton = nullptr;
  engine::Text* myText = nullptr;

  // Labels the button with `count`.
  void SetCount(int32_t count);
  int32_t Count() const { return count_; }

 private:
  int32_t count_ = 0;
};

}  // namespace Game::SlotEngine
