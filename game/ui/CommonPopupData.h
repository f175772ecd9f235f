#pragma once
#include <functional>
#include <string>

namespace Game::UI {

// What the common message box shows. A button shows only when its action is given.
struct CommonPopupData {
  float time = 0;  // above 0: the box closes itself after that many seconds
  std::string title;
  std::string body;
  std::string positiveBtnText;
  std::string negativeBtnText;
  std::function<void()> positiveBtnAction;
  std::function<void()> negativeBtnAction;
  std::function<void()> OnHideAction;
};

}  // namespace Game::UI
