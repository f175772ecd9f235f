#pragma once
#include <cstddef>
#include <string>

#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIEvent.h"

namespace engine {

// A one-line text box for short codes: a tap focuses it, then letters, digits and Backspace
// edit it (letters upper-cased) until Enter or Escape ends the editing. `text` shows the
// content, `placeholder` (optional) shows while it is empty.
class InputField : public Selectable {
 public:
  Ptr<Text> text, placeholder;
  size_t characterLimit = 16;

  const std::string& Value() const { return value_; }
  void SetValue(std::string value);
  bool IsFocused() const { return focused_; }
  void SetFocused(bool on);
  // Raised with the new value after each edit.
  UIEvent<const std::string&>& OnValueChanged() { return on_value_changed_; }

  void OnPointerClick(const PointerEvent&) override;

 protected:
  void OnUpdate() override;
  void OnDisable() override;

 private:
  void Show();
  std::string value_;
  bool focused_ = false;
  UIEvent<const std::string&> on_value_changed_;
};

}  // namespace engine
