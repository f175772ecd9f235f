/*
 * Converts achievement types to their stored names and back through one array indexed by the enum
 * value.
 */
#include "game/progression/AchievemntType.h"

#include <array>

namespace Game::Data {

namespace {
// The order must follow the enum's numbers, since both directions use the position as the value.
constexpr std::array<std::string_view, 10> kNames = {
      "Daily_Dasher",      "High_Roller",         "Beer_Bonanza_Champion", "Burger_Maestro",
      "Carnival_Conqueror", "Ascension_Expert",   "Epic_Win_Specialist",   "Mega_Win_Master",
      "Big_Win_Enthusiast", "Jackpot_Hunter"};
}  // namespace

std::string_view AchievemntTypeName(AchievemntType type) {
  const auto index = static_cast<size_t>(type);
  // A negative type becomes a huge index and also gives "None", which AchievemntTypeFromName does
  // not turn back into a type.
  return index < kNames.size() ? kNames[index] : std::string_view("None");
}

std::optional<AchievemntType> AchievemntTypeFromName(std::string_view name) {
  for (size_t i = 0; i < kNames.size(); ++i)
    if (kNames[i] == name) return static_cast<AchievemntType>(i);
  return std::nullopt;
}

}  // namespace Game::Data
