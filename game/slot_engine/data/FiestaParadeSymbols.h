/*
 * Defines FiestaParade's symbol codes and symbol names, with the EnumTraits tables through which
 * the generic strip, pay table and symbol table classes read and report them. Strip text is
 * matched against the code table, ignoring case and outer blanks, so " scat, Pic1" becomes 11, 2.
 * Equal numbers in the two enumerations do not make them interchangeable.
 */
#pragma once
#include <array>
#include <cstdint>

#include "game/slot_engine/data/EnumNames.h"

namespace Game::SlotEngine {

// Symbol codes of FiestaParade: what strips, grids, pay tables and weight tables hold.
enum class FiestaParadeSymbolCode : int32_t {
  // Zero is a real symbol here, so a zero-initialised code reads as STACK and cannot stand for an
  // empty cell.
  STACK = 0,
  WILD = 1,
  PIC1 = 2,
  PIC2 = 3,
  PIC3 = 4,
  PIC4 = 5,
  PIC5 = 6,
  S = 7,
  H = 8,
  D = 9,
  C = 10,
  SCAT = 11,
};

// Symbol names of FiestaParade: they pick the symbol animations; a code's name comes from the
// symbol table, never from the number.
enum class FiestaParadeSymbolName : int32_t {
  // Zero means no name, although the code with the same number is STACK; casting a code to a name
  // would therefore lose that symbol.
  none = 0,
  WILD = 1,
  GREEN_LADY = 2,
  PINK_LADY = 3,
  INSTRUMENT = 4,
  DRUMS = 5,
  PARROT = 6,
  SPADES = 7,
  HEART = 8,
  DIAMOND = 9,
  CLUB = 10,
  GREEN_GEM = 11,
};

template <>
struct EnumTraits<FiestaParadeSymbolCode> {
  static constexpr std::string_view kTypeName = "FiestaParadeSymbolCode";
  // ToMathSymbols passes these rows, values and spellings alike, to the math's SymbolTable, which
  // finds the wilds from them. Renaming a row therefore affects more than displayed text: strips
  // that use the old spelling stop parsing as well.
  static constexpr std::array<EnumMember<FiestaParadeSymbolCode>, 12> kMembers{{
      {FiestaParadeSymbolCode::STACK, "STACK"},
      {FiestaParadeSymbolCode::WILD, "WILD"},
      {FiestaParadeSymbolCode::PIC1, "PIC1"},
      {FiestaParadeSymbolCode::PIC2, "PIC2"},
      {FiestaParadeSymbolCode::PIC3, "PIC3"},
      {FiestaParadeSymbolCode::PIC4, "PIC4"},
      {FiestaParadeSymbolCode::PIC5, "PIC5"},
      {FiestaParadeSymbolCode::S, "S"},
      {FiestaParadeSymbolCode::H, "H"},
      {FiestaParadeSymbolCode::D, "D"},
      {FiestaParadeSymbolCode::C, "C"},
      {FiestaParadeSymbolCode::SCAT, "SCAT"},
  }};
};

template <>
struct EnumTraits<FiestaParadeSymbolName> {
  static constexpr std::string_view kTypeName = "FiestaParadeSymbolName";
  // Keep one row per enumerator and the size in step: an extra row does not compile, while a
  // missing one compiles and leaves an entry with value 0 and an empty name.
  static constexpr std::array<EnumMember<FiestaParadeSymbolName>, 12> kMembers{{
      {FiestaParadeSymbolName::none, "none"},
      {FiestaParadeSymbolName::WILD, "WILD"},
      {FiestaParadeSymbolName::GREEN_LADY, "GREEN_LADY"},
      {FiestaParadeSymbolName::PINK_LADY, "PINK_LADY"},
      {FiestaParadeSymbolName::INSTRUMENT, "INSTRUMENT"},
      {FiestaParadeSymbolName::DRUMS, "DRUMS"},
      {FiestaParadeSymbolName::PARROT, "PARROT"},
      {FiestaParadeSymbolName::SPADES, "SPADES"},
      {FiestaParadeSymbolName::HEART, "HEART"},
      {FiestaParadeSymbolName::DIAMOND, "DIAMOND"},
      {FiestaParadeSymbolName::CLUB, "CLUB"},
      {FiestaParadeSymbolName::GREEN_GEM, "GREEN_GEM"},
  }};
};

}  // namespace Game::SlotEngine
