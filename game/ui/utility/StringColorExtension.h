#pragma once
#include <string>

#include "game/ui/StringColorExtension.h"

namespace Game::Utility {

// The game's copy of the rich-text wrappers: every operation of the global
// StringColorExtension, plus ToAsh.
class StringColorExtension : public ::StringColorExtension {
 public:
  // "<color=#A1A1A1>" + text + "</color>" (six hex digits, no alpha).
  static std::string ToAsh(const std::string& text);
};

}  // namespace Game::Utility
