/*
 * Splits marked-up text into runs of uniform style and separate line breaks. The parser collects
 * characters in a pending buffer and flushes them as a run before any style change, so text keeps
 * the style it was read under. Anything that is not a valid tag stays in the output as plain text.
 */
#include "engine/ui/RichText.h"

#include <charconv>

namespace engine {
namespace {

// The styles open at the current point. Each kind is tracked on its own, so tags may close out of
// order: in "<b><i>x</b>y</i>" the y is italic only.
struct Style {
  std::vector<Color> colors;
  int bold = 0;
  int italic = 0;
  std::vector<int> sizes;
};

int Hex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Strips one pair of matching single or double quotes; anything else comes back unchanged.
std::string_view Unquote(std::string_view v) {
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
    return v.substr(1, v.size() - 2);
  return v;
}

class Parser {
 public:
  std::vector<RichRun> Run(std::string_view s) {
    size_t i = 0;
    while (i < s.size()) {
      const char c = s[i];
      if (c == '\n') {
        Break();
        ++i;
      } else if (c == '\r') {
        ++i;  // "\r\n" counts once
      } else if (c == '<') {
        const size_t close = s.find('>', i + 1);
        const size_t nextOpen = s.find('<', i + 1);
        // A tag must close before the next '<', so in "a < b <i>" the first '<' is taken as text
        // and the later tag still works.
        if (close != std::string_view::npos &&
            (nextOpen == std::string_view::npos || close < nextOpen) &&
            ApplyTag(s.substr(i + 1, close - i - 1))) {
          i = close + 1;
        } else {
          // Only the '<' is consumed; the rest of the rejected tag is then read as ordinary
          // characters.
          Put('<');
          ++i;
        }
      } else {
        Put(c);
        ++i;
      }
    }
    Flush();
    return std::move(runs_);
  }

 private:
  bool ApplyTag(std::string_view tag) {
    if (tag == "b") return Flush(), ++style_.bold, true;
    if (tag == "i") return Flush(), ++style_.italic, true;
    if (tag == "br" || tag == "br/" || tag == "br /") return Break(), true;
    if (tag == "/b") return Pop(style_.bold);
    if (tag == "/i") return Pop(style_.italic);
    if (tag == "/color") return PopStack(style_.colors);
    if (tag == "/size") return PopStack(style_.sizes);
    if (tag.starts_with("color=")) {
      // The value is checked before Flush, so a rejected tag leaves the parser's state untouched.
      auto color = RichText::ParseColor(Unquote(tag.substr(6)));
      if (!color) return false;
      Flush();
      style_.colors.push_back(*color);
      return true;
    }
    if (tag.starts_with("size=")) {
      const std::string_view v = Unquote(tag.substr(5));
      int n = 0;
      auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
      // The whole value must be a number from 1 to 1000; "12px" is refused because parsing stops
      // before its end.
      if (ec != std::errc{} || end != v.data() + v.size() || n <= 0 || n > 1000) return false;
      Flush();
      style_.sizes.push_back(n);
      return true;
    }
    return false;
  }
  // A closing tag with nothing open returns false and so appears as text.
  bool Pop(int& depth) {
    if (depth == 0) return false;
    Flush();
    --depth;
    return true;
  }
  template <class T>
  bool PopStack(std::vector<T>& stack) {
    if (stack.empty()) return false;
    Flush();
    stack.pop_back();
    return true;
  }
  void Put(char c) { pending_ += c; }
  void Break() {
    Flush();
    RichRun br;
    br.lineBreak = true;
    runs_.push_back(br);
  }
  // Closes the text collected so far as a run of the current style.
  void Flush() {
    if (pending_.empty()) return;
    RichRun run;
    run.text = std::move(pending_);
    pending_.clear();
    if (!style_.colors.empty()) run.color = style_.colors.back();
    run.bold = style_.bold > 0;
    run.italic = style_.italic > 0;
    run.size = style_.sizes.empty() ? 0 : style_.sizes.back();
    // Joins neighbours of equal style: "a<b></b>b" gives one run "ab". A line break in between
    // keeps them apart.
    if (!runs_.empty()) {
      RichRun& last = runs_.back();
      if (!last.lineBreak && last.color == run.color && last.bold == run.bold &&
          last.italic == run.italic && last.size == run.size) {
        last.text += run.text;
        return;
      }
    }
    runs_.push_back(std::move(run));
  }

  Style style_;
  std::string pending_;
  std::vector<RichRun> runs_;
};

}  // namespace

std::optional<Color> RichText::ParseColor(std::string_view hex) {
  // Accepts '#' with six digits, or eight when alpha is given.
  if (hex.empty() || hex[0] != '#' || (hex.size() != 7 && hex.size() != 9)) return std::nullopt;
  int v[8] = {};
  for (size_t i = 1; i < hex.size(); ++i) {
    v[i - 1] = Hex(hex[i]);
    if (v[i - 1] < 0) return std::nullopt;
  }
  // Joins two hex digits and scales them to 0..1: in "#FF8000" the green pair 8 and 0 gives 128 /
  // 255, about 0.5.
  auto byte = [&](int k) { return (v[2 * k] * 16 + v[2 * k + 1]) / 255.f; };
  return Color{byte(0), byte(1), byte(2), hex.size() == 9 ? byte(3) : 1.f};
}

std::vector<RichRun> RichText::Parse(std::string_view source) {
  return Parser().Run(source);
}

std::string RichText::Plain(std::string_view source) {
  std::string out;
  // Goes through the full parser, so exactly the tags that Parse accepts disappear and rejected
  // ones remain.
  for (const auto& run : Parse(source)) out += run.lineBreak ? std::string("\n") : run.text;
  return out;
}

}  // namespace engine
