#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Vec2.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIEvent.h"

namespace Game::UI {

// A panel that slides in from `startPosition` to `endPosition` while fading in, and back out
// while fading away. Its buttons close it; an optional blocker stops taps behind it.
class PopupHandler : public engine::Component {
 public:
  engine::Ptr<engine::SceneObject> popupPanel;
  float startAnimationDuration = 0.5f;
  float endAnimationDuration = 0.4f;
  engine::Ptr<engine::CanvasGroup> canvasGroup;
  bool showOnEnable = false;
  engine::Vec2 startPosition;
  engine::Vec2 endPosition;
  std::vector<engine::Ptr<engine::Button>> btnList;
  engine::Ptr<engine::Text> amountText;
  engine::Ptr<engine::SceneObject> blocker;
  std::function<void()> actionOnClose;

  // Slides the panel in; `endAction` (when given) runs after it closes; a `delay` above 0 closes
  // it after that many seconds.
  void Show(std::function<void()> endAction, float delay);
  // Slides the panel out.
  void Hide();
  // Sets the amount label.
  void SetText(const std::string& txt);
  // Gives button i of btnList action i instead of its handlers.
  void SetButtonAction(const std::vector<std::function<void()>>& actions);
  // Removes the tap handlers of one button / of every button.
  void RemoveButtonAction(engine::Button* button);
  void RemoveButtonAction();

  // Builds a sliding banner under `parent` with one close button; the handler sits on the
  // returned object, the panel is its child "Panel".
  static PopupHandler* Build(engine::SceneObject* parent, const std::string& name,
                             const std::string& title);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void ShowAnimation(std::optional<std::string> text, engine::Vec2 from = {}, engine::Vec2 to = {});
  void HideAnimation();

  std::vector<std::pair<engine::Ptr<engine::Button>, engine::UIEvent<>::Id>> hideListeners_;
};

}  // namespace Game::UI
