#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Vec2.h"
#include "engine/ui/Graphic.h"

namespace engine {

// Where text sits in its rectangle.
enum class TextAlign : uint8_t {
  TopLeft,
  Top,
  TopRight,
  Left,
  Center,
  Right,
  BottomLeft,
  Bottom,
  BottomRight,
};

// Everything that decides how a text looks, apart from its colour. Backends cache the rendered
// text by these values, so an unchanged text costs no new rendering.
struct TextStyle {
  std::string text;
  float fontSize = 36;  // design pixels
  TextAlign align = TextAlign::Center;
  bool richText = true;  // read the markup of RichText
  bool wrap = true;      // break lines at the rectangle's width
  bool bold = false;
  bool italic = false;
  float lineSpacing = 1;
  bool shadow = false;
  Color shadowColor{0, 0, 0, 0.6f};
  Vec2 shadowOffset{2, 3};

  bool operator==(const TextStyle&) const = default;
};

// A label. Draws its text in its rectangle with the graphic's colour (rich-text colours win over
// it for their runs). Takes no taps by default.
class Text : public Graphic {
 public:
  Text() : Graphic(false) {}
  explicit Text(std::string text, float fontSize = 36, Color color = Color::White())
      : Graphic(false) {
    style_.text = std::move(text);
    style_.fontSize = fontSize;
    SetColor(color);
  }

  const std::string& GetText() const { return style_.text; }
  void SetText(std::string text) { style_.text = std::move(text); }
  float FontSize() const { return style_.fontSize; }
  void SetFontSize(float size) { style_.fontSize = size; }
  TextAlign Alignment() const { return style_.align; }
  void SetAlignment(TextAlign align) { style_.align = align; }
  void SetRichText(bool on) { style_.richText = on; }
  void SetWrap(bool on) { style_.wrap = on; }
  void SetBold(bool on) { style_.bold = on; }
  void SetItalic(bool on) { style_.italic = on; }
  void SetLineSpacing(float factor) { style_.lineSpacing = factor; }
  // Draws a copy of the text in `color` behind it, moved by `offset`.
  void SetShadow(Color color, Vec2 offset = {2, 3});
  void ClearShadow() { style_.shadow = false; }
  const TextStyle& Style() const { return style_; }

  void Emit(DrawList& list, const DrawContext& context) const override;

 private:
  TextStyle style_;
};

}  // namespace engine
