/*
 * Keeps a short code in value_ and redraws it through Show whenever it changes; a click gives
 * focus, and OnUpdate turns key presses into edits only while focused.
 */
#include "engine/ui/InputField.h"
#include "engine/core/SceneObject.h"

#include "engine/core/Input.h"

namespace engine {

// Raises no OnValueChanged, so a handler may call it without recursing.
void InputField::SetValue(std::string value) {
  if (value.size() > characterLimit) value.resize(characterLimit);
  value_ = std::move(value);
  Show();
}

void InputField::SetFocused(bool on) {
  focused_ = on;
  Show();
}

void InputField::OnPointerClick(const PointerEvent&) {
  if (IsInteractable()) SetFocused(true);
}

void InputField::OnDisable() {
  focused_ = false;
}

void InputField::Show() {
  if (text) text->SetText(value_ + (focused_ ? "|" : ""));
  if (placeholder) placeholder->Owner()->SetActive(value_.empty() && !focused_);
}

void InputField::OnUpdate() {
  if (!focused_) return;
  if (Input::GetKeyDown(Key::Enter) || Input::GetKeyDown(Key::Escape)) {
    SetFocused(false);
    return;
  }
  std::string next = value_;
  if (Input::GetKeyDown(Key::Backspace) && !next.empty()) next.pop_back();
  // Relies on Key::A to Key::Z being consecutive, since the offset from A picks the letter.
  for (int k = static_cast<int>(Key::A); k <= static_cast<int>(Key::Z); ++k)
    if (Input::GetKeyDown(static_cast<Key>(k)))
      next += static_cast<char>('A' + (k - static_cast<int>(Key::A)));
  for (int k = static_cast<int>(Key::Num0); k <= static_cast<int>(Key::Num9); ++k)
    if (Input::GetKeyDown(static_cast<Key>(k)))
      next += static_cast<char>('0' + (k - static_cast<int>(Key::Num0)));
  // With a full 16-character value, a typed letter is cut off again, next equals value_ and no
  // event is raised.
  if (next.size() > characterLimit) next.resize(characterLimit);
  if (next == value_) return;
  value_ = std::move(next);
  Show();
  on_value_changed_.Invoke(value_);
}

}  // namespace engine
