#pragma once
#include <functional>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/frame/Singleton.h"

namespace Game::UI {

// The question box: a title, a message and up to two buttons answering yes (left) or no
// (right). One question at a time: a request while it shows is ignored.
class Alert : public Utility::Singleton<Alert> {
 public:
  engine::Ptr<engine::Text> titleTxt, msgTxt, btnLeftTxt, btnRightTxt;
  engine::Ptr<engine::SceneObject> leftBtn, rightBtn;
  // The area around the box.
  engine::Ptr<engine::Button> outerCloseBtn;
  engine::Ptr<engine::Animator> animator;
  std::function<void(bool)> actionCallback;
  bool isON = false;

  // Asks the question; the answer goes to `callback` (true: left button). A button shows only
  // when its label is not empty. Ignored while a question shows.
  void Show(const std::string& title, const std::string& message, float autoHideAfter,
            bool allowCloseFromOutside, std::function<void(bool)> callback,
            const std::string& leftButton, const std::string& rightButton);
  // The left button: answers true and hides.
  void OnClickLeft();
  // The right button: answers false and hides.
  void OnClickRight();
  // Hides the box without answering.
  void Hide();
  // Forgets the question and hides.
  void ForceHide();
  bool IsVisible() const { return isON; }

  // Builds an alert box (with its animations and wiring) under `parent`.
  static Alert* Build(engine::SceneObject* parent);

 protected:
  void OnCreate() override;

 private:
  void Answer(bool yes);
  void SetShown(bool shown);
};

}  // namespace Game::UI
