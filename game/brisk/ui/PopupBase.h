#pragma once
#include "game/brisk/ui/PanelBase.h"

namespace BriskTools::UI {

// A popup panel: active with its object; the back key hides it.
class PopupBase : public PanelBase {
 public:
  bool IsActive() const override { return Owner()->ActiveSelf(); }
  void Activate() override { Owner()->SetActive(true); }
  void Deactivate() override { Owner()->SetActive(false); }
  void OnBackKeyPressed() override { Deactivate(); }
};

}  // namespace BriskTools::UI
