/*
 * Turns hex text into float components and blends two colours. Parsing checks the length first,
 * then decodes the digits into one array that the short and long forms both read.
 */
#include "Color.h"

#include "BakeError.h"

namespace lumora::bake {

namespace {
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

Color Color::Parse(const std::string& text) {
  const size_t n = text.size();
  if (n < 4 || text[0] != '#' || (n != 4 && n != 7 && n != 9)) {
    throw BakeError("bad colour \"" + text + "\" (want #rgb, #rrggbb or #rrggbbaa)");
  }
  int v[8] = {};
  for (size_t i = 1; i < n; ++i) {
    v[i - 1] = HexDigit(text[i]);
    if (v[i - 1] < 0) throw BakeError("bad colour \"" + text + "\"");
  }
  Color c;
  if (n == 4) {
    // One digit d stands for the pair dd, and 16d + d is 17d: "f" gives 255 and "8" gives 136.
    // Alpha keeps its default of 1.
    c.r = v[0] * 17 / 255.0f;
    c.g = v[1] * 17 / 255.0f;
    c.b = v[2] * 17 / 255.0f;
    return c;
  }
  c.r = (v[0] * 16 + v[1]) / 255.0f;
  c.g = (v[2] * 16 + v[3]) / 255.0f;
  c.b = (v[4] * 16 + v[5]) / 255.0f;
  if (n == 9) c.a = (v[6] * 16 + v[7]) / 255.0f;
  return c;
}

Color Color::Mix(const Color& x, const Color& y, float t) {
  return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t,
          x.a + (y.a - x.a) * t};
}

}  // namespace lumora::bake
