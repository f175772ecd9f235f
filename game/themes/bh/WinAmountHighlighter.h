#pragma once
#include "engine/core/Component.h"

namespace engine {
class SceneObject;
}

namespace Game::BH {

// Lights the win box while the beer meter pays out.
class WinAmountHighlighter : public engine::Component {
 public:
  engine::SceneObject* highlighterObj = nullptr;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Show();
  void Hide();
};

}  // namespace Game::BH
