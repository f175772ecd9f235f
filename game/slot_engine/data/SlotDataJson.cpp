#include "game/slot_engine/data/SlotDataJson.h"

namespace Game::SlotEngine {

void from_json(const nlohmann::json& j, PaylinesScriptable& a) {
  a.input = j.at("input").get<std::string>();
  a.ParsePaylines();
}

void from_json(const nlohmann::json& j, PlayAmountCycleData& a) {
  a.playAmountCycle = j.at("playAmountCycle").get<std::vector<int32_t>>();
}

void from_json(const nlohmann::json& j, SlotConfigSO& a) {
  a.SPEED = j.at("SPEED").get<float>();
  a.MARGINE_Y = j.at("MARGINE_Y").get<float>();
  a.SPIN_TIME = j.at("SPIN_TIME").get<float>();
  a.TIME_BW_REELS = j.at("TIME_BW_REELS").get<float>();
  a.MIN_REQUIRED_BALANCE = j.at("MIN_REQUIRED_BALANCE").get<double>();
  a.autoSpinCount = j.at("autoSpinCount").get<std::vector<int32_t>>();
}

}  // namespace Game::SlotEngine
