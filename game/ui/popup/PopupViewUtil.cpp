/*
 * Supplies the steps the popups have in common: BuildBox creates the layer and collects its
 * message labels, which FillMessages later fills by index, while Rewire gives a button its action
 * for the current showing.
 */
#include "game/ui/popup/PopupViewUtil.h"

#include "game/ui/UIBuilder.h"

namespace Game::UI::Popup {

void PopupViewUtil::FillMessages(const std::vector<engine::Ptr<engine::Text>>& labels,
                                 const std::vector<std::string>& messages) {
  for (size_t i = 0; i < messages.size() && i < labels.size(); ++i)
    if (labels[i]) labels[i]->SetText(messages[i]);
}

void PopupViewUtil::Rewire(const engine::Ptr<engine::Button>& button,
                           std::function<void()> action) {
  if (!button) return;
  // Without this, actions from earlier showings would run together with the new one.
  button->OnClick().RemoveAllListeners();
  if (action) button->OnClick().AddListener(std::move(action));
}

engine::SceneObject* PopupViewUtil::BuildBox(engine::SceneObject* parent, const std::string& name,
                                             engine::Vec2 size, const std::string& title, int lines,
                                             std::vector<engine::Ptr<engine::Text>>& labels) {
  using namespace engine;
  SceneObject* root = UIBuilder::PopupRoot(name, parent, 700);
  SceneObject* box =
      UIBuilder::Panel(root->Find("Root/Window"), "Box", {0, 0}, size, "ui/panel_dark");
  UIBuilder::Ribbon(box, "Ribbon", {0, -size.y / 2 + 5}, 560);
  UIBuilder::Label(box, "Title", {0, -size.y / 2 - 4}, {500, 70}, title, 44, Color::White(), true);
  // Message lines are stacked from 120 below the box's upper edge. A height of 540 with three
  // lines gives top -150 and line positions -115, -45 and 25; a height of 520 with one line gives
  // -140 and a single position of -50.
  const float top = -size.y / 2 + 120;
  const float lineHeight = lines > 1 ? 70.f : 180.f;
  for (int i = 0; i < lines; ++i) {
    Text* t =
        UIBuilder::Label(box, "Message" + std::to_string(i), {0, top + lineHeight * (i + 0.5f)},
                         {size.x - 100, lineHeight}, "", i == 0 ? 40.f : 34.f,
                         i == 0 ? Color::White() : Color::FromHex(0xd9ccff), i == 0);
    // Appended in line order, so the vector must come in empty for labels[i] to be "Message" i.
    labels.push_back(t);
  }
  return root;
}

}  // namespace Game::UI::Popup
