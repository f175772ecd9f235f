#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace Game::BH {

// A BrewHaul popup: shown with texts and actions, hidden by its own button.
class BHPopupBase : public engine::Component {
 public:
  virtual void ShowPopup(const std::vector<std::string>& texts,
                         const std::vector<std::function<void()>>& actions) = 0;
  virtual void HidePopup() = 0;
};

}  // namespace Game::BH
