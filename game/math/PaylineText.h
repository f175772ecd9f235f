#pragma once
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "game/math/Payline.h"

namespace Game::Math {

// Parses the paylines' authoring text, e.g. "{1,1,1,1,1},{0,0,0,0,0}": split at "},", trim line
// breaks and blanks, split each piece at ",", "{" and "}", keep the pieces that read as 32-bit
// integers. Lenient by design; check the outcome with PaylineSet::Build.
std::vector<Payline> ParsePaylines(std::string_view input);

// Reads `text` as a 32-bit decimal integer: optional blanks around, an optional sign, digits.
std::optional<int32_t> TryParseInt32(std::string_view text);

}  // namespace Game::Math
