#pragma once
#include <string>

#include <nlohmann/json.hpp>

namespace Game::Utility {

// Small shortcuts: the countdown text and JSON of plain records.
class CustomExtensions {
 public:
  // "mm : ss" of the seconds within the hour (whole hours are dropped): "05 : 09" for 309,
  // "00 : 05" for 3605.
  static std::string GetFormattedTime(float totalSeconds);

  // `value` as JSON text through its to_json (fields by their names).
  template <class T>
  static std::string ToJson(const T& value) {
    return nlohmann::json(value).dump();
  }
  // The record read from `json` through its from_json.
  template <class T>
  static T ToObject(const std::string& json) {
    return nlohmann::json::parse(json).get<T>();
  }
};

}  // namespace Game::Utility
