#pragma once
#include "engine/core/Vec2.h"

namespace engine {

struct TextStyle;

// Measures laid-out text. The SDL backend installs one that asks its fonts; without it an
// estimate from the character count is used (headless layouts stay stable).
class TextMetrics {
 public:
  virtual ~TextMetrics() = default;
  // Size in design pixels of `style`'s text broken at `maxWidth` (no breaking when 0).
  virtual Vec2 MeasureText(const TextStyle& style, float maxWidth) = 0;

  // Measures with the installed metrics, or estimates.
  static Vec2 Measure(const TextStyle& style, float maxWidth = 0);
  // Installs `metrics` (null: estimate again); it must outlive its use.
  static void Install(TextMetrics* metrics);
};

}  // namespace engine
