#pragma once
#include <vector>

#include "engine/core/Input.h"
#include "engine/core/Object.h"
#include "game/brisk/ui/PopupBase.h"
#include "game/brisk/ui/UIAbstractFactory.h"

namespace BriskTools::UI {

// Shows popups on a stack; OnShow / OnHide run one frame after showing / hiding.
class PopupFactory : public UIAbstractFactory<PopupBase> {
 public:
  static inline engine::Ptr<PopupFactory> Instance;
  std::vector<engine::Ptr<PopupBase>> screenStack;
  engine::Ptr<PopupBase> defaultPopup;

  void Init() override;
  // Shows `popup` and pushes it.
  void Activate(PopupBase* popup);
  template <class U>
  U* Activate() {
    U* popup = GetPanel<U>();
    Activate(popup);
    return popup;
  }
  // The popup on top, or null.
  PopupBase* CurrentPopup() const;
  // Hides `popup` (left on the stack) after dropping hidden popups off the top; null when that
  // empties the stack, `popup` unchanged when it was empty.
  PopupBase* Deactivate(PopupBase* popup);
  // Hides the popup of class U: the top one when it is a U (popped), else the panel found.
  template <class U>
  PopupBase* Deactivate() {
    if (screenStack.empty()) return GetPanel<U>();
    if (!DropHidden()) return nullptr;
    PopupBase* target = nullptr;
    PopupBase* top = screenStack.back().Get();
    if (TypeName::ShortName(typeid(*top)) == TypeName::ShortName(typeid(U))) {
      screenStack.pop_back();
      target = top;
    } else {
      target = GetPanel<U>();
    }
    Hide(target);
    return target;
  }
  // Pops and hides the top popup.
  void DeactivateTopPopup();
  // Hides every active panel's object (no OnHide; the stack stays).
  void DeactivateAll();
  // The back key reaches the current popup.
  void Notify(engine::Key keyCode);

 private:
  bool DropHidden();
  void Hide(PopupBase* popup);
};

}  // namespace BriskTools::UI
