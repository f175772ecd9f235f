/*
 * Turns the state of a free-spin run into JSON text and back, with the same key names on both
 * sides; text that lacks a required field gives no record.
 */
#include "game/themes/fp/FPRunRecord.h"

#include <nlohmann/json.hpp>

#include "game/progression/RecordJson.h"

namespace Game::FP {

using Modules::User::CheckedInteger;

std::string FPRunRecord::ToText() const {
  const nlohmann::json j = {
      {"option", state.currentFreespinStack},  {"freeSpinLeft", state.freeSpinLeft},
      {"multiplier", state.currentMultiplier}, {"spinCount", state.totalSpinCountOfFreeSpin},
      {"total", state.totalFreeSpinEarnedGC},  {"replacement", replacement}};
  return j.dump();
}

std::optional<FPRunRecord> FPRunRecord::FromText(const std::string& text) {
  const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (!j.is_object()) return std::nullopt;
  try {
    FPRunRecord record;
    // at() throws on a missing key, so one absent field drops the whole record instead of leaving
    // a half-filled state.
    record.state.currentFreespinStack = CheckedInteger<int32_t>(j.at("option"), "option");
    record.state.freeSpinLeft = CheckedInteger<int32_t>(j.at("freeSpinLeft"), "freeSpinLeft");
    record.state.currentMultiplier = CheckedInteger<int32_t>(j.at("multiplier"), "multiplier");
    record.state.totalSpinCountOfFreeSpin = CheckedInteger<int32_t>(j.at("spinCount"), "spinCount");
    record.state.totalFreeSpinEarnedGC = CheckedInteger<int64_t>(j.at("total"), "total");
    // The one optional key: text without it is still accepted, and `replacement` keeps its
    // default.
    if (j.contains("replacement"))
      record.replacement = CheckedInteger<int32_t>(j["replacement"], "replacement");
    return record;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

}  // namespace Game::FP
