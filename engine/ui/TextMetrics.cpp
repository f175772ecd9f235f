/*
 * Answers size queries through the installed metrics, or else by arithmetic: glyph count times
 * 0.55 of the font size for the width, line count times 1.2 of it for the height.
 */
#include "engine/ui/TextMetrics.h"

#include <algorithm>

#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {
TextMetrics* g_metrics = nullptr;

// Counts code points, not bytes, so that accented texts estimate the same as plain ones.
size_t Glyphs(const std::string& s) {
  size_t n = 0;
  // UTF-8 continuation bytes look like 10xxxxxx and are skipped, so a two-byte "é" counts once.
  for (unsigned char c : s) n += (c & 0xC0) != 0x80;
  return n;
}
}  // namespace

Vec2 TextMetrics::Measure(const TextStyle& style, float maxWidth) {
  if (g_metrics) return g_metrics->MeasureText(style, maxWidth);
  const std::string plain = style.richText ? RichText::Plain(style.text) : style.text;
  const float charWidth = style.fontSize * 0.55f;
  float widest = 0;
  int lines = 0;
  size_t start = 0;
  // With <= an empty text, or the empty piece after a final newline, still counts as a line.
  while (start <= plain.size()) {
    size_t end = plain.find('\n', start);
    if (end == std::string::npos) end = plain.size();
    float w = Glyphs(plain.substr(start, end - start)) * charWidth;
    if (maxWidth > 0 && w > maxWidth) {
      // Adds the wrapped lines: a width of 250 at maxWidth 100 adds 2 here and 1 below, so 3.
      lines += static_cast<int>(w / maxWidth);
      w = maxWidth;
    }
    widest = std::max(widest, w);
    ++lines;
    start = end + 1;
  }
  return {widest, lines * style.fontSize * 1.2f * style.lineSpacing};
}

void TextMetrics::Install(TextMetrics* metrics) {
  g_metrics = metrics;
}

}  // namespace engine
