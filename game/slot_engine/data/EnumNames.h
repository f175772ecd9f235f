#pragma once
#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <optional>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Game::SlotEngine {

// One member of an enumeration: its value and its name, letter for letter.
template <class E>
struct EnumMember {
  E value;
  std::string_view name;
};

// Specialised per enumeration with `kTypeName` and `kMembers` (declaration order).
template <class E>
struct EnumTraits;

template <class E>
concept NamedEnum = requires {
  EnumTraits<E>::kMembers;
  EnumTraits<E>::kTypeName;
};

// Member name of `value`, or an empty view when no member has that value.
template <NamedEnum E>
constexpr std::string_view EnumName(E value) {
  for (const auto& m : EnumTraits<E>::kMembers) {
    if (m.value == value) return m.name;
  }
  return {};
}

// The member named exactly `name`.
template <NamedEnum E>
constexpr std::optional<E> EnumFromName(std::string_view name) {
  for (const auto& m : EnumTraits<E>::kMembers) {
    if (m.name == name) return m.value;
  }
  return std::nullopt;
}

// The member named `name`, ignoring letter case and surrounding blanks (the authoring texts' rule).
template <NamedEnum E>
std::optional<E> EnumFromNameLoose(std::string_view name) {
  auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  while (!name.empty() && blank(name.front())) name.remove_prefix(1);
  while (!name.empty() && blank(name.back())) name.remove_suffix(1);
  for (const auto& m : EnumTraits<E>::kMembers) {
    if (std::equal(m.name.begin(), m.name.end(), name.begin(), name.end(), [](char a, char b) {
          return std::tolower(static_cast<unsigned char>(a)) ==
                 std::tolower(static_cast<unsigned char>(b));
        })) {
      return m.value;
    }
  }
  return std::nullopt;
}

// The member whose value is `value`.
template <NamedEnum E>
constexpr std::optional<E> EnumFromValue(std::underlying_type_t<E> value) {
  for (const auto& m : EnumTraits<E>::kMembers) {
    if (static_cast<std::underlying_type_t<E>>(m.value) == value) return m.value;
  }
  return std::nullopt;
}

// 32-bit value of a code, as codes travel on the grid.
template <class E>
constexpr int32_t ToInt(E value) {
  return static_cast<int32_t>(value);
}

}  // namespace Game::SlotEngine
