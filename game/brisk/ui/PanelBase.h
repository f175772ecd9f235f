#pragma once
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "game/brisk/ui/UICustomBehaviour.h"

namespace BriskTools::UI {

// A panel of the factory framework; every operation is empty here.
class PanelBase : public UICustomBehaviour {
 public:
  // The object a button of a panel reported last (the "selected" element).
  static inline engine::Ptr<engine::SceneObject> selectedObject;

  virtual bool IsActive() const { return isActive; }
  virtual void Init() {}
  virtual void Activate() {}
  virtual void Deactivate() {}
  virtual void OnShow() {}
  virtual void OnHide() {}
  virtual void OnBackKeyPressed() {}
  virtual void OnButtonClick(engine::SceneObject* /*button*/) {}
  // Hands the selected element to OnButtonClick.
  void OnButtonEventReceived() { OnButtonClick(selectedObject.Get()); }
  // Makes taps on `button` select it and reach OnButtonClick.
  void ConnectButton(engine::Button* button);

  bool isActive = false;
};

}  // namespace BriskTools::UI
