#include "game/ui/CustomExtensions.h"

#include <cmath>
#include <cstdlib>

namespace Game::Utility {
namespace {

// At least two digits, the sign before them: "05", "12", "-05".
std::string TwoDigits(int value) {
  std::string digits = std::to_string(std::abs(value));
  if (digits.size() < 2) digits.insert(0, 2 - digits.size(), '0');
  return value < 0 ? "-" + digits : digits;
}

}  // namespace

std::string CustomExtensions::GetFormattedTime(float totalSeconds) {
  if (!std::isfinite(totalSeconds)) totalSeconds = 0;  // keeps the conversions below defined
  const float withinHour = std::fmod(totalSeconds, 3600.0f);
  const int minutes = static_cast<int>(withinHour / 60);
  const int seconds = static_cast<int>(std::fmod(withinHour, 60.0f));
  return TwoDigits(minutes) + " : " + TwoDigits(seconds);
}

}  // namespace Game::Utility
