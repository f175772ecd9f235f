#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Canvas.h"

namespace Game::UI {

// A popup that closes itself instead of through the view stack: opened and closed like
// UIViewBase, its back action hides only itself.
class PopupViewBase : public engine::Component {
 public:
  engine::Ptr<engine::Canvas> canvas;
  engine::Ptr<engine::Animator> animator;

  // Shows the popup (trigger "Open", else the canvas on).
  virtual void Load();
  // Hides the popup (trigger "Close", else the canvas off).
  virtual void Unload();
  // Hides this popup.
  virtual void OnBack();

 protected:
  void OnCreate() override;
};

}  // namespace Game::UI
