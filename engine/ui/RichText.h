#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"

namespace engine {

// One stretch of text in one style. A run never holds a line break; a break is a run of its own
// with `lineBreak` set and no text.
struct RichRun {
  std::string text;
  std::optional<Color> color;  // none: the text's own colour
  bool bold = false;
  bool italic = false;
  int size = 0;  // font size in design pixels; 0: the text's own size
  bool lineBreak = false;

  bool operator==(const RichRun&) const = default;
};

// The rich-text markup of every on-screen text:
//   <color=#rrggbb> or <color=#rrggbbaa> … </color>, <b> … </b>, <i> … </i>, <size=N> … </size>
// and line breaks ("\n" or <br>). Tags nest; each kind closes its own latest opening. A tag that
// is unknown, malformed, or closes nothing is shown as it was written. Opened tags run to the end.
class RichText {
 public:
  // Splits `source` into runs of one style; neighbouring runs of the same style are merged.
  static std::vector<RichRun> Parse(std::string_view source);
  // The visible text: tags removed, literal leftovers kept, breaks as '\n'.
  static std::string Plain(std::string_view source);
  // Parses "#rrggbb" or "#rrggbbaa" (either case).
  static std::optional<Color> ParseColor(std::string_view hex);
};

}  // namespace engine
