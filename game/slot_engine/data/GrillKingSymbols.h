/*
 * Gives GrillKing two separate numberings, one for symbol codes and one for symbol names, each
 * with a table pairing its values with their spellings. The two drift apart from 11 on, so a cast
 * between them yields a wrong symbol without any error. The payline evaluation walks the code
 * table to find the wild by its spelling, and the JSON readers take the type name from the traits
 * for their error texts.
 */
#pragma once
#include <array>
#include <cstdint>

#include "game/slot_engine/data/EnumNames.h"

namespace Game::SlotEngine {

// Symbol codes of GrillKing: what strips, grids, pay tables and weight tables hold.
enum class KingGrillSymbolCode : int32_t {
  none = 0,
  WILD = 1,
  PICX = 2,
  PIC1 = 3,
  PIC2 = 4,
  PIC3 = 5,
  PIC4 = 6,
  PIC5 = 7,
  PIC6 = 8,
  PIC7 = 9,
  PIC8 = 10,
  PIC9 = 11,
  // A is 12 here but 11 among the names, because PIC9 takes 11; casting code 11 to a name would
  // therefore give A instead of a picture symbol.
  A = 12,
  K = 13,
  Q = 14,
  J = 15,
  _10 = 16,
  SCATTER = 17,
  JACKPOT_FRIES = 18,
};

// Symbol names of GrillKing: they pick the symbol animations; a code's name comes from the
// symbol table, never from the number.
enum class KingGrillSymbolName : int32_t {
  none = 0,
  WILD = 1,
  GIRL = 2,
  MEAT_PATTY = 3,
  BACON = 4,
  CHEESE = 5,
  EGG = 6,
  TOMATO = 7,
  LETTUCE = 8,
  ONIONS = 9,
  PICKLE = 10,
  A = 11,
  K = 12,
  Q = 13,
  J = 14,
  _10 = 15,
  VAN = 16,
  Jackpot_Fries = 17,
};

template <>
struct EnumTraits<KingGrillSymbolCode> {
  static constexpr std::string_view kTypeName = "KingGrillSymbolCode";
  // The array size is written out and must grow with the enum: 19 entries cover 0 to 18. Too small
  // a size fails to compile, while too large a size leaves value-initialised entries at the end.
  // The spelling "WILD" matters, since line evaluation looks the wild code up by that text.
  static constexpr std::array<EnumMember<KingGrillSymbolCode>, 19> kMembers{{
      {KingGrillSymbolCode::none, "none"},
      {KingGrillSymbolCode::WILD, "WILD"},
      {KingGrillSymbolCode::PICX, "PICX"},
      {KingGrillSymbolCode::PIC1, "PIC1"},
      {KingGrillSymbolCode::PIC2, "PIC2"},
      {KingGrillSymbolCode::PIC3, "PIC3"},
      {KingGrillSymbolCode::PIC4, "PIC4"},
      {KingGrillSymbolCode::PIC5, "PIC5"},
      {KingGrillSymbolCode::PIC6, "PIC6"},
      {KingGrillSymbolCode::PIC7, "PIC7"},
      {KingGrillSymbolCode::PIC8, "PIC8"},
      {KingGrillSymbolCode::PIC9, "PIC9"},
      {KingGrillSymbolCode::A, "A"},
      {KingGrillSymbolCode::K, "K"},
      {KingGrillSymbolCode::Q, "Q"},
      {KingGrillSymbolCode::J, "J"},
      {KingGrillSymbolCode::_10, "_10"},
      {KingGrillSymbolCode::SCATTER, "SCATTER"},
      {KingGrillSymbolCode::JACKPOT_FRIES, "JACKPOT_FRIES"},
  }};
};

template <>
struct EnumTraits<KingGrillSymbolName> {
  static constexpr std::string_view kTypeName = "KingGrillSymbolName";
  // One entry fewer than the code table, as this enum runs from 0 to 17.
  static constexpr std::array<EnumMember<KingGrillSymbolName>, 18> kMembers{{
      {KingGrillSymbolName::none, "none"},
      {KingGrillSymbolName::WILD, "WILD"},
      {KingGrillSymbolName::GIRL, "GIRL"},
      {KingGrillSymbolName::MEAT_PATTY, "MEAT_PATTY"},
      {KingGrillSymbolName::BACON, "BACON"},
      {KingGrillSymbolName::CHEESE, "CHEESE"},
      {KingGrillSymbolName::EGG, "EGG"},
      {KingGrillSymbolName::TOMATO, "TOMATO"},
      {KingGrillSymbolName::LETTUCE, "LETTUCE"},
      {KingGrillSymbolName::ONIONS, "ONIONS"},
      {KingGrillSymbolName::PICKLE, "PICKLE"},
      {KingGrillSymbolName::A, "A"},
      {KingGrillSymbolName::K, "K"},
      {KingGrillSymbolName::Q, "Q"},
      {KingGrillSymbolName::J, "J"},
      {KingGrillSymbolName::_10, "_10"},
      {KingGrillSymbolName::VAN, "VAN"},
      {KingGrillSymbolName::Jackpot_Fries, "Jackpot_Fries"},
  }};
};

}  // namespace Game::SlotEngine
