#pragma once
#include <chrono>

#include "game/brisk/ui/PanelBase.h"

namespace BriskTools::UI {

// A screen panel: active with its object; the back key hides it. Remembers when it was last
// shown.
class ScreenBase : public PanelBase {
 public:
  std::chrono::system_clock::time_point startTime = std::chrono::system_clock::now();

  bool IsActive() const override { return Owner()->ActiveSelf(); }
  void Activate() override {
    startTime = std::chrono::system_clock::now();
    Owner()->SetActive(true);
  }
  void Deactivate() override { Owner()->SetActive(false); }
  void OnBackKeyPressed() override { Deactivate(); }
};

}  // namespace BriskTools::UI
