/*
 * Writes the grid of a free spin as JSON text and reads it back, giving nothing unless the text
 * holds a grid of exactly the expected size.
 */
#include "game/themes/fp/FPDrawRecord.h"

#include <nlohmann/json.hpp>

#include "game/progression/RecordJson.h"

namespace Game::FP {

using Modules::User::CheckedInteger;

std::string FPDrawRecord::ToText() const {
  return nlohmann::json{{"grid", grid}}.dump();
}

std::optional<FPDrawRecord> FPDrawRecord::FromText(const std::string& text, int rows, int reels) {
  // With exceptions off, text that is not JSON gives a discarded value, which fails the object
  // test below.
  const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (!j.is_object()) return std::nullopt;
  const auto it = j.find("grid");
  if (it == j.end() || !it->is_array() || it->size() != static_cast<size_t>(rows))
    return std::nullopt;
  FPDrawRecord record;
  try {
    for (const auto& row : *it) {
      if (!row.is_array() || row.size() != static_cast<size_t>(reels)) return std::nullopt;
      std::vector<int32_t> codes;
      // An exception raised for one bad code drops the whole record.
      for (const auto& code : row) codes.push_back(CheckedInteger<int32_t>(code, "grid"));
      record.grid.push_back(std::move(codes));
    }
  } catch (const std::exception&) {
    return std::nullopt;
  }
  return record;
}

}  // namespace Game::FP
