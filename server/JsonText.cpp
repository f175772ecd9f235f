/*
 * Checks nesting depth in one pass without recursion, and writes JSON string literals for answers
 * assembled by hand. Neither function validates its input: malformed JSON is left for the parser
 * that JsonText::Parse runs afterwards.
 */
#include "server/JsonText.h"

namespace server {

// Brackets inside strings don't count, hence the quote and escape tracking. With maxDepth 1, "[["
// fails at the second bracket, while ["[["] passes.
bool JsonText::WithinDepth(std::string_view text, int maxDepth) {
  int depth = 0;
  bool inString = false;
  bool escaped = false;
  for (char c : text) {
    if (inString) {
      if (escaped) {
        escaped = false;
      } else if (c == '\\') {
        escaped = true;
      } else if (c == '"') {
        inString = false;
      }
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > maxDepth) return false;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return true;
}

void JsonText::AppendString(std::string& out, std::string_view value) {
  static constexpr char kHex[] = "0123456789abcdef";
  out += '"';
  for (char c : value) {
    auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte < 0x20) {
      out += "\\u00";
      out += kHex[byte >> 4];
      out += kHex[byte & 0xF];
    } else {
      out += c;
    }
  }
  out += '"';
}

}  // namespace server
