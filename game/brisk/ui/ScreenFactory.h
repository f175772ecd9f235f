#pragma once
#include "engine/core/Input.h"
#include "engine/core/Object.h"
#include "game/brisk/ui/ScreenBase.h"
#include "game/brisk/ui/UIAbstractFactory.h"

namespace BriskTools::UI {

// Shows one screen at a time as the current one; OnShow / OnHide run a frame later.
class ScreenFactory : public UIAbstractFactory<ScreenBase> {
 public:
  static inline engine::Ptr<ScreenFactory> Instance;
  engine::Ptr<ScreenBase> defaultScreen;
  engine::Ptr<ScreenBase> currentScreen;

  void Init() override;
  // Shows the screen of class U and makes it current.
  template <class U>
  U* Activate() {
    U* screen = GetPanel<U>();
    Show(screen);
    return screen;
  }
  template <class U>
  void Deactivate() {
    Deactivate(GetPanel<U>());
  }
  // Hides `panel`.
  void Deactivate(ScreenBase* panel);
  // Hides every active panel's object (no OnHide).
  void DeactivateAll();
  // The back key reaches the current screen.
  void Notify(engine::Key keyCode);

 private:
  void Show(ScreenBase* screen);
};

}  // namespace BriskTools::UI
