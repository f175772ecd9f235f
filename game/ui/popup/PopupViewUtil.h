#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace Game::UI::Popup {

// What the stack-managed popups share: filling message lines, rewiring buttons and building the
// box they sit in.
class PopupViewUtil {
 public:
  // Copies messages[i] into labels[i]; extra lines are dropped, missing ones leave labels as
  // they were.
  static void FillMessages(const std::vector<engine::Ptr<engine::Text>>& labels,
                           const std::vector<std::string>& messages);
  // Removes every tap handler of `button` and connects `action` (nothing when it is empty).
  static void Rewire(const engine::Ptr<engine::Button>& button, std::function<void()> action);
  // A hidden popup layer `name` under `parent` with a box of `size` and `lines` message labels
  // ("Root/Window/Box/Message0", ...). Returns the layer; the box is "Root/Window/Box".
  static engine::SceneObject* BuildBox(engine::SceneObject* parent, const std::string& name,
                                       engine::Vec2 size, const std::string& title, int lines,
                                       std::vector<engine::Ptr<engine::Text>>& labels);
};

}  // namespace Game::UI::Popup
