#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Canvas.h"

namespace Game::UI {

// Base of every view placed hidden in a scene and opened through ViewHandler. A view with an
// animation player opens and closes by its "Open" and "Close" triggers; without one, by
// switching its own canvas on and off.
class UIViewBase : public engine::Component {
 public:
  // The view's drawing layer and animation player, taken from its own object when created.
  engine::Ptr<engine::Canvas> canvas;
  engine::Ptr<engine::Animator> animator;

  // Shows the view (trigger "Open", else the canvas on).
  virtual void Load();
  // Hides the view (trigger "Close", else the canvas off).
  virtual void Unload();
  // The back action: closes the view on top of the stack.
  virtual void OnBack();
  // Opens this view on the view stack, so the back key closes it (by itself without a
  // ViewHandler).
  void OpenOnStack();
  // The view's own close: through the stack when this view is on top there, so its close
  // button and the back key do the same; else Unload directly.
  void CloseOnStack();

 protected:
  // Derived views call this first, then register themselves.
  void OnCreate() override;
};

}  // namespace Game::UI
