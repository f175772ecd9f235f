#pragma once
#include "engine/core/Component.h"
#include "engine/core/Input.h"

namespace BriskTools::UI {

// Sends keys to the popup factory while it has a popup, otherwise to the screen factory. Every
// frame it forwards the back key.
class OnBackKey : public engine::Component {
 public:
  void Notify(engine::Key keyCode);

 protected:
  void OnUpdate() override;
};

}  // namespace BriskTools::UI
