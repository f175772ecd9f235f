/*
 * Wraps text in one fixed grey through the Colored helper.
 */
#include "game/ui/utility/StringColorExtension.h"

namespace Game::Utility {

std::string StringColorExtension::ToAsh(const std::string& text) {
  return Colored(text, "#A1A1A1");
}

}  // namespace Game::Utility
