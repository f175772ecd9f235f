#pragma once
#include <string>

#include "game/frame/constants/UIViewType.h"

namespace Game::UI {

// Entry buttons of views that may not be in the build yet: the registered view opens through
// ViewHandler, otherwise a "coming soon" toast says so.
class ViewEntry {
 public:
  static constexpr float kToastSeconds = 2.0f;
  // Opens the view of `type`; without one, toasts "<feature> coming soon!". True when it opened.
  static bool Open(GlobalConstants::UIViewType type, const std::string& feature);
  // The toast text for `feature`.
  static std::string ComingSoonText(const std::string& feature);
};

}  // namespace Game::UI
