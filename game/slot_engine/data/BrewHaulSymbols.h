/*
 * Defines BrewHaul's two symbol enumerations and the EnumTraits tables that let the generic
 * helpers turn their values into text and back. Codes are what the game data and the math work
 * with, while names serve the animations. The two share numbers but not spellings, so a conversion
 * between them has to go through the symbol table.
 */
#pragma once
#include <array>
#include <cstdint>

#include "game/slot_engine/data/EnumNames.h"

namespace Game::SlotEngine {

// Symbol codes of BrewHaul: what strips, grids, pay tables and weight tables hold.
enum class BHSymbolCode : int32_t {
  none = 0,
  PIC1 = 1,
  PIC2 = 2,
  PIC3 = 3,
  PIC4 = 4,
  PIC5 = 5,
  HEART = 6,
  DIAMOND = 7,
  CLUB = 8,
  SPADE = 9,
  SCATTER = 10,
  LEVEL_UP = 11,
  // The leading underscore is needed because a C++ identifier cannot begin with a digit. It is
  // part of the text form too: a strip must say "_1_SPIN", as "1_SPIN" matches no member.
  _1_SPIN = 12,
  WILD = 13,
};

// Symbol names of BrewHaul: they pick the symbol animations; a code's name comes from the
// symbol table, never from the number.
enum class BHSymbolName : int32_t {
  none = 0,
  GIRL = 1,
  BARREL = 2,
  ACCORDION = 3,
  TUBA = 4,
  SAUSAGE = 5,
  HEART = 6,
  DIAMOND = 7,
  CLUB = 8,
  SPADE = 9,
  // Spelled differently from the code with the same number: "scatter" is found among the codes as
  // 10 but matches nothing here.
  SCAT = 10,
  LEVEL_UP = 11,
  _1_SPIN = 12,
  Wild = 13,
};

template <>
struct EnumTraits<BHSymbolCode> {
  static constexpr std::string_view kTypeName = "BHSymbolCode";
  // A new enumerator needs a row here and a larger size. Without its row, EnumName returns an
  // empty view for it and strip text using it makes SetEnums throw. Raising the size without
  // adding the row leaves an entry with value 0 and an empty name.
  static constexpr std::array<EnumMember<BHSymbolCode>, 14> kMembers{{
      {BHSymbolCode::none, "none"},
      {BHSymbolCode::PIC1, "PIC1"},
      {BHSymbolCode::PIC2, "PIC2"},
      {BHSymbolCode::PIC3, "PIC3"},
      {BHSymbolCode::PIC4, "PIC4"},
      {BHSymbolCode::PIC5, "PIC5"},
      {BHSymbolCode::HEART, "HEART"},
      {BHSymbolCode::DIAMOND, "DIAMOND"},
      {BHSymbolCode::CLUB, "CLUB"},
      {BHSymbolCode::SPADE, "SPADE"},
      {BHSymbolCode::SCATTER, "SCATTER"},
      {BHSymbolCode::LEVEL_UP, "LEVEL_UP"},
      {BHSymbolCode::_1_SPIN, "_1_SPIN"},
      {BHSymbolCode::WILD, "WILD"},
  }};
};

template <>
struct EnumTraits<BHSymbolName> {
  static constexpr std::string_view kTypeName = "BHSymbolName";
  // Lookups scan from the top and return the first match, so values and names must each stay
  // unique.
  static constexpr std::array<EnumMember<BHSymbolName>, 14> kMembers{{
      {BHSymbolName::none, "none"},
      {BHSymbolName::GIRL, "GIRL"},
      {BHSymbolName::BARREL, "BARREL"},
      {BHSymbolName::ACCORDION, "ACCORDION"},
      {BHSymbolName::TUBA, "TUBA"},
      {BHSymbolName::SAUSAGE, "SAUSAGE"},
      {BHSymbolName::HEART, "HEART"},
      {BHSymbolName::DIAMOND, "DIAMOND"},
      {BHSymbolName::CLUB, "CLUB"},
      {BHSymbolName::SPADE, "SPADE"},
      {BHSymbolName::SCAT, "SCAT"},
      {BHSymbolName::LEVEL_UP, "LEVEL_UP"},
      {BHSymbolName::_1_SPIN, "_1_SPIN"},
      {BHSymbolName::Wild, "Wild"},
  }};
};

}  // namespace Game::SlotEngine
