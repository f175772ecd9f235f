#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "Color.h"

namespace lumora::bake {

struct Rect {
  float x = 0, y = 0, w = 0, h = 0;
};

// Typed, checked access to one JSON recipe object; every error names where it came from.
class Params {
 public:
  Params(const nlohmann::json& j, std::string where);

  const nlohmann::json& Json() const { return j_; }
  const std::string& Where() const { return where_; }
  bool Has(const char* key) const { return j_.is_object() && j_.contains(key); }

  // Throws BakeError naming this recipe and the message.
  [[noreturn]] void Fail(const std::string& message) const;

  float Num(const char* key) const;
  float Num(const char* key, float fallback) const;
  int Int(const char* key, int fallback) const;
  bool Bool(const char* key, bool fallback) const;
  std::string Str(const char* key) const;
  std::string Str(const char* key, const std::string& fallback) const;
  Color Col(const char* key) const;
  Color Col(const char* key, const Color& fallback) const;
  // [x, y, w, h].
  Rect RectOf(const char* key) const;
  Rect RectOf(const char* key, const Rect& fallback) const;
  // [x, y].
  std::pair<float, float> Point(const char* key) const;
  std::pair<float, float> Point(const char* key, std::pair<float, float> fallback) const;
  // [a, b] or a single number meaning [a, a].
  std::pair<float, float> Range(const char* key, std::pair<float, float> fallback) const;
  std::vector<float> Nums(const char* key) const;
  std::vector<Color> Colors(const char* key) const;
  // A nested object as Params (which must exist).
  Params Child(const char* key) const;

 private:
  const nlohmann::json& Need(const char* key) const;
  const nlohmann::json& j_;
  std::string where_;
};

}  // namespace lumora::bake
