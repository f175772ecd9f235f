/*
 * Turns the shared enumerations into text by using each value as an index into a table of names.
 * The overloads differ only in their table, whose order must follow the numeric values of the
 * enumeration.
 */
#include "game/frame/constants/EnumText.h"

#include <array>
#include <cstddef>
#include <string_view>

namespace Game::GlobalConstants {
namespace {

// For GameResult, 2 gives "push", while 4 is past the table and gives "4". A new member needs both
// a name and a larger array size.
template <class E, std::size_t N>
std::string Lookup(E value, const std::array<std::string_view, N>& names) {
  // Signed, so a negative value fails the range test instead of wrapping to a large index.
  const auto index = static_cast<long long>(value);
  if (index >= 0 && index < static_cast<long long>(N)) return std::string(names[index]);
  return std::to_string(index);
}

}  // namespace

std::string EnumText(SlotType value) {
  return Lookup(value,
                std::array<std::string_view, 4>{"GrillKing", "BrewHaul", "FiestaParade", "None"});
}
std::string EnumText(GameType value) {
  return Lookup(value, std::array<std::string_view, 2>{"Slots", "SpinWheel"});
}
std::string EnumText(GameStatus value) {
  return Lookup(value, std::array<std::string_view, 3>{"started", "finished", "error"});
}
std::string EnumText(GameResult value) {
  return Lookup(value, std::array<std::string_view, 4>{"won", "lost", "push", "none"});
}
std::string EnumText(LoginType value) {
  return Lookup(value,
                std::array<std::string_view, 5>{"None", "GOOGLE", "APPLE", "FACEBOOK", "Guest"});
}
std::string EnumText(LoginStatus value) {
  return Lookup(value, std::array<std::string_view, 3>{"started", "success", "failed"});
}

}  // namespace Game::GlobalConstants
