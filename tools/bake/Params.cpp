/*
 * Reads typed values out of a recipe and turns mistakes into BakeErrors that carry the recipe's
 * path. Getters without a fallback go through Need and throw when the key is absent; those with
 * one use it just for an absent key, so a value of the wrong type, null included, still fails. j_
 * is a reference, so the JSON must outlive the Params and its children.
 */
#include "Params.h"

#include "BakeError.h"

namespace lumora::bake {

Params::Params(const nlohmann::json& j, std::string where) : j_(j), where_(std::move(where)) {}

void Params::Fail(const std::string& message) const {
  throw BakeError(where_ + ": " + message);
}

// Has is false for a recipe that is not an object, so such a recipe fails here as a missing key.
const nlohmann::json& Params::Need(const char* key) const {
  if (!Has(key)) Fail(std::string("missing \"") + key + "\"");
  return j_.at(key);
}

float Params::Num(const char* key) const {
  const auto& v = Need(key);
  if (!v.is_number()) Fail(std::string("\"") + key + "\" must be a number");
  return v.get<float>();
}

float Params::Num(const char* key, float fallback) const {
  return Has(key) ? Num(key) : fallback;
}

int Params::Int(const char* key, int fallback) const {
  // Goes through float and truncates: 2.9 gives 2, and whole numbers above 16777216 may be
  // rounded.
  return Has(key) ? static_cast<int>(Num(key)) : fallback;
}

bool Params::Bool(const char* key, bool fallback) const {
  if (!Has(key)) return fallback;
  const auto& v = j_.at(key);
  if (!v.is_boolean()) Fail(std::string("\"") + key + "\" must be true or false");
  return v.get<bool>();
}

std::string Params::Str(const char* key) const {
  const auto& v = Need(key);
  if (!v.is_string()) Fail(std::string("\"") + key + "\" must be a string");
  return v.get<std::string>();
}

std::string Params::Str(const char* key, const std::string& fallback) const {
  return Has(key) ? Str(key) : fallback;
}

Color Params::Col(const char* key) const {
  const std::string s = Str(key);
  try {
    // A parse error is passed on through Fail to add the recipe's path and the key.
    return Color::Parse(s);
  } catch (const BakeError& e) {
    Fail(std::string("\"") + key + "\": " + e.what());
  }
}

Color Params::Col(const char* key, const Color& fallback) const {
  return Has(key) ? Col(key) : fallback;
}

std::vector<float> Params::Nums(const char* key) const {
  const auto& v = Need(key);
  if (!v.is_array()) Fail(std::string("\"") + key + "\" must be a list of numbers");
  std::vector<float> out;
  for (const auto& e : v) {
    if (!e.is_number()) Fail(std::string("\"") + key + "\" must be a list of numbers");
    out.push_back(e.get<float>());
  }
  return out;
}

Rect Params::RectOf(const char* key) const {
  const auto v = Nums(key);
  if (v.size() != 4) Fail(std::string("\"") + key + "\" must be [x, y, w, h]");
  return {v[0], v[1], v[2], v[3]};
}

Rect Params::RectOf(const char* key, const Rect& fallback) const {
  return Has(key) ? RectOf(key) : fallback;
}

std::pair<float, float> Params::Point(const char* key) const {
  const auto v = Nums(key);
  if (v.size() != 2) Fail(std::string("\"") + key + "\" must be [x, y]");
  return {v[0], v[1]};
}

std::pair<float, float> Params::Point(const char* key, std::pair<float, float> fallback) const {
  return Has(key) ? Point(key) : fallback;
}

std::pair<float, float> Params::Range(const char* key, std::pair<float, float> fallback) const {
  if (!Has(key)) return fallback;
  // A lone 4 becomes {4, 4}; the order of a pair is not checked.
  if (j_.at(key).is_number()) {
    const float v = Num(key);
    return {v, v};
  }
  return Point(key);
}

std::vector<Color> Params::Colors(const char* key) const {
  const auto& v = Need(key);
  // An empty list is refused, which lets callers pick a colour with an index modulo the size.
  if (!v.is_array() || v.empty()) Fail(std::string("\"") + key + "\" must be a list of colours");
  std::vector<Color> out;
  for (const auto& e : v) {
    if (!e.is_string()) Fail(std::string("\"") + key + "\" must be a list of colours");
    try {
      out.push_back(Color::Parse(e.get<std::string>()));
    } catch (const BakeError& err) {
      Fail(std::string("\"") + key + "\": " + err.what());
    }
  }
  return out;
}

// Extends the path, so an error inside "shadow" of "hero" starts with "hero.shadow: ".
Params Params::Child(const char* key) const {
  return Params(Need(key), where_ + "." + key);
}

}  // namespace lumora::bake
