/*
 * Turns a slot grid into bare symbol codes and JSON text, and reads that text back, giving a grid
 * only when its shape and every cell pass the checks.
 */
#include "game/themes/common/DrawnGrid.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "game/progression/RecordJson.h"

namespace Game::Themes {

using Modules::User::CheckedInteger;
using nlohmann::json;

DrawnGrid DrawnGrid::Of(const SlotEngine::SlotGrid& grid) {
  DrawnGrid drawn;
  for (const auto& row : grid) {
    std::vector<int32_t> codes;
    for (const SlotEngine::ReelIconData& cell : row) codes.push_back(cell.code);
    drawn.rows.push_back(std::move(codes));
  }
  return drawn;
}

std::string DrawnGrid::ToJsonText() const {
  return json{{"grid", rows}}.dump();
}

std::optional<DrawnGrid> DrawnGrid::FromJsonText(const std::string& text, size_t rowCount,
                                                 size_t reelCount) {
  // With exceptions off, malformed text gives a discarded value, which is not an object and fails
  // the next test.
  const json j = json::parse(text, nullptr, false);
  if (!j.is_object() || !j.contains("grid")) return std::nullopt;
  const json& grid = j["grid"];
  if (!grid.is_array() || grid.size() != rowCount) return std::nullopt;
  try {
    DrawnGrid drawn;
    for (const json& row : grid) {
      if (!row.is_array() || row.size() != reelCount) return std::nullopt;
      std::vector<int32_t> codes;
      // A throw for a bad cell is caught below and rejects the whole grid, so no partly read one
      // gets out.
      for (const json& cell : row) codes.push_back(CheckedInteger<int32_t>(cell, "grid"));
      drawn.rows.push_back(std::move(codes));
    }
    return drawn;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

}  // namespace Game::Themes
