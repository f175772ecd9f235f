#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace Game::Data {

// What an achievement counts; the names are stored in the record as text.
enum class AchievemntType : int32_t {
  Daily_Dasher = 0,
  High_Roller = 1,
  Beer_Bonanza_Champion = 2,
  Burger_Maestro = 3,
  Carnival_Conqueror = 4,
  Ascension_Expert = 5,
  Epic_Win_Specialist = 6,
  Mega_Win_Master = 7,
  Big_Win_Enthusiast = 8,
  Jackpot_Hunter = 9,
};

// The type's name as stored ("Daily_Dasher").
std::string_view AchievemntTypeName(AchievemntType type);
// The type named `name`, none when unknown.
std::optional<AchievemntType> AchievemntTypeFromName(std::string_view name);

}  // namespace Game::Data
