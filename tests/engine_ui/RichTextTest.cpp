/*
 * Checks how RichText splits tagged text into styled runs, strips it to plain text and reads hex
 * colours. Describe() turns a list of runs into one short string, so a table row can pair a source
 * text with its expected runs. Tags that are unknown, malformed or unmatched must come through as
 * ordinary text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/RichText.h"

namespace engine {
namespace {

// A compact picture of a run: text plus its style marks, e.g. "x[b]", "y[i,#ff0000,s40]", "|".
std::string Describe(const std::vector<RichRun>& runs) {
  // Runs are joined by one space in addition to any space in their own text. "<b>GC</b> 1,000"
  // therefore shows two spaces after the mark, one of them from the second run.
  std::string out;
  for (const auto& r : runs) {
    if (!out.empty()) out += " ";
    if (r.lineBreak) {
      out += "|";
      continue;
    }
    out += r.text;
    std::vector<std::string> marks;
    if (r.bold) marks.push_back("b");
    if (r.italic) marks.push_back("i");
    if (r.color) {
      char hex[16];
      // Adding 0.5 rounds to the nearest step before the cast cuts off the fraction. Without it, a
      // channel stored slightly below a whole step would print one too low.
      std::snprintf(hex, sizeof hex, "#%02x%02x%02x", static_cast<int>(r.color->r * 255 + 0.5f),
                    static_cast<int>(r.color->g * 255 + 0.5f),
                    static_cast<int>(r.color->b * 255 + 0.5f));
      marks.push_back(hex);
      if (r.color->a < 1)
        marks.push_back("a" + std::to_string(static_cast<int>(r.color->a * 255 + 0.5f)));
    }
    // Zero means that the run has no size of its own, so no mark is written.
    if (r.size) marks.push_back("s" + std::to_string(r.size));
    if (!marks.empty()) {
      out += "[";
      for (size_t i = 0; i < marks.size(); ++i) out += (i ? "," : "") + marks[i];
      out += "]";
    }
  }
  return out;
}

struct Case {
  const char* source;
  const char* runs;
};

class RichTextParse : public ::testing::TestWithParam<Case> {};

TEST_P(RichTextParse, SplitsIntoStyledRuns) {
  EXPECT_EQ(Describe(RichText::Parse(GetParam().source)), GetParam().runs) << GetParam().source;
}

// Cases are named by index because the sources contain characters such as "<" and "#", which are
// not valid in test names. The source is printed on failure instead.
INSTANTIATE_TEST_SUITE_P(
    Cases, RichTextParse,
    ::testing::Values(
        Case{"plain", "plain"}, Case{"", ""}, Case{"<b>GC</b> 1,000", "GC[b]  1,000"},
        Case{"<color=#FFE143>GC</color> 5", "GC[#ffe143]  5"},
        Case{"<color=#ff000080>half</color>", "half[#ff0000,a128]"},
        Case{"<size=40>big</size>small", "big[s40] small"},
        Case{"<b>bold <i>both</i></b> <i>it</i>", "bold [b] both[b,i]   it[i]"},
        Case{"<color=#ff0000>r<color=#00ff00>g</color>r</color>",
             "r[#ff0000] g[#00ff00] r[#ff0000]"},
        Case{"<b><i>x</b>y</i>", "x[b,i] y[i]"},  // each kind closes its own latest opening
        Case{"one\ntwo<br>three", "one | two | three"}, Case{"a\r\nb", "a | b"},
        Case{"<b>open to the end", "open to the end[b]"},
        // Bad tags are shown as written.
        Case{"<u>x</u>", "<u>x</u>"}, Case{"<color=red>x</color>", "<color=red>x</color>"},
        Case{"<color=#12345>x", "<color=#12345>x"},
        Case{"<size=big>x</size>", "<size=big>x</size>"}, Case{"<size=0>x", "<size=0>x"},
        Case{"</b>x", "</b>x"}, Case{"1 < 2 > 0", "1 < 2 > 0"}, Case{"a <b", "a <b"},
        Case{"<<b>x</b>", "< x[b]"}, Case{"<b>x</b></b>", "x[b] </b>"}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::to_string(info.index); });

TEST(RichTextPlain, DropsTagsKeepsLiteralsAndBreaks) {
  // Known tags vanish, while the unknown one stays as text and the line break stays a newline.
  EXPECT_EQ(RichText::Plain("<b>Level</b> <size=30>7</size>\n<u>u</u>"), "Level 7\n<u>u</u>");
}

TEST(RichTextColor, AcceptsSixOrEightHexDigitsOnly) {
  EXPECT_EQ(RichText::ParseColor("#ffffff"), Color::White());
  EXPECT_EQ(RichText::ParseColor("#00000000"), (Color{0, 0, 0, 0}));
  // The rejected inputs each break one rule: no leading "#", three digits instead of six or eight,
  // and letters outside the hex range.
  EXPECT_FALSE(RichText::ParseColor("ffffff"));
  EXPECT_FALSE(RichText::ParseColor("#fff"));
  EXPECT_FALSE(RichText::ParseColor("#gggggg"));
}

}  // namespace
}  // namespace engine
