#pragma once
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace server {

// Parsing of untrusted JSON text. Nesting is bounded before parsing so that no later recursive
// walk (dump, copy) of the value can exhaust the stack.
class JsonText {
 public:
  static constexpr int kMaxDepth = 32;

  // The parsed value, or nothing when `text` is not JSON or nests deeper than `maxDepth`.
  template <class Json = nlohmann::json>
  static std::optional<Json> Parse(std::string_view text, int maxDepth = kMaxDepth) {
    if (!WithinDepth(text, maxDepth)) return std::nullopt;
    Json value = Json::parse(text, nullptr, false);
    if (value.is_discarded()) return std::nullopt;
    return value;
  }

  // True when no array or object in `text` nests deeper than `maxDepth`.
  static bool WithinDepth(std::string_view text, int maxDepth);
  // Appends `value` as a JSON string literal. `value` must be UTF-8 (every stored string came
  // through the JSON parser, which checks that).
  static void AppendString(std::string& out, std::string_view value);
};

}  // namespace server
