/*
 * Turns a drawn spin into JSON text and back. Reading is strict: the helpers throw on a list or
 * grid of the wrong shape, and FromJsonText turns such a throw, like its own checks, into an empty
 * optional, so a caller never gets a half-filled record.
 */
#include "game/themes/gk/GKDrawnSpin.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "game/progression/RecordJson.h"

namespace Game::GK {

using Modules::User::CheckedInteger;
using nlohmann::json;

namespace {
std::vector<int32_t> IntegersOf(const json& list, const char* key) {
  // Needed because a JSON object can be iterated too: {"a":1} would otherwise pass as the list
  // [1].
  if (!list.is_array()) throw std::invalid_argument(std::string(key) + " is no list");
  std::vector<int32_t> values;
  for (const json& v : list) values.push_back(CheckedInteger<int32_t>(v, key));
  return values;
}

std::vector<std::vector<int32_t>> RowsOf(const json& rows, const char* key) {
  if (!rows.is_array() || rows.empty()) throw std::invalid_argument(std::string(key) + " empty");
  std::vector<std::vector<int32_t>> grid;
  for (const json& row : rows) {
    grid.push_back(IntegersOf(row, key));
    if (grid.back().empty() || grid.back().size() != grid.front().size())
      throw std::invalid_argument(std::string(key) + " rows differ");
  }
  return grid;
}
}  // namespace

std::string GKDrawnSpin::ToJsonText() const {
  return json{{"codes", codes}, {"wilds", wilds}, {"extra", extra}}.dump();
}

std::optional<GKDrawnSpin> GKDrawnSpin::FromJsonText(const std::string& text) {
  const json j = json::parse(text, nullptr, false);
  if (!j.is_object()) return std::nullopt;
  try {
    GKDrawnSpin drawn;
    drawn.codes = RowsOf(j.at("codes"), "codes");
    drawn.wilds = RowsOf(j.at("wilds"), "wilds");
    drawn.extra = IntegersOf(j.at("extra"), "extra");
    // RowsOf has proved both grids non-empty and even, so comparing first rows is enough: 3x5
    // codes with 5x3 wilds fail here.
    if (drawn.wilds.size() != drawn.codes.size() ||
        drawn.wilds.front().size() != drawn.codes.front().size() || drawn.extra.empty()) {
      return std::nullopt;
    }
    for (const auto& row : drawn.wilds) {
      for (int32_t x : row) {
        if (x < 0) return std::nullopt;
      }
    }
    return drawn;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

}  // namespace Game::GK
