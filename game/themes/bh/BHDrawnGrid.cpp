/*
 * Turns a drawn grid into journal text and back. Writing takes the rows as they are; reading
 * checks the shape and each code, and gives either the whole grid or nothing.
 */
#include "game/themes/bh/BHDrawnGrid.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "game/progression/RecordJson.h"

namespace Game::BH {

using Modules::User::CheckedInteger;
using nlohmann::json;

std::string BHDrawnGrid::ToJsonText() const {
  json grid = json::array();
  for (const auto& row : rows) {
    json codes = json::array();
    for (Code code : row) codes.push_back(SlotEngine::ToInt(code));
    grid.push_back(std::move(codes));
  }
  return json{{"grid", std::move(grid)}}.dump();
}

std::optional<BHDrawnGrid> BHDrawnGrid::FromJsonText(const std::string& text, size_t rowCount,
                                                     size_t reelCount) {
  // With exceptions off, bad text parses to a discarded value, which is no object and fails the
  // next check.
  const json j = json::parse(text, nullptr, false);
  if (!j.is_object() || !j.contains("grid")) return std::nullopt;
  const json& grid = j["grid"];
  if (!grid.is_array() || grid.size() != rowCount) return std::nullopt;
  try {
    BHDrawnGrid drawn;
    for (const json& row : grid) {
      if (!row.is_array() || row.size() != reelCount) return std::nullopt;
      std::vector<Code> codes;
      for (const json& cell : row) {
        const std::optional<Code> code =
            SlotEngine::EnumFromValue<Code>(CheckedInteger<int32_t>(cell, "grid"));
        // none is a value of the enum but no symbol, so it is refused like an unknown number.
        if (!code || *code == Code::none) return std::nullopt;
        codes.push_back(*code);
      }
      drawn.rows.push_back(std::move(codes));
    }
    return drawn;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

}  // namespace Game::BH
