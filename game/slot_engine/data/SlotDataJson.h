/*
 * Converts JSON into the slot records, with templates for the records that depend on a theme's
 * enums and plain declarations for the rest. Enum fields pass through ReadEnum, so an unknown
 * symbol stops the load instead of becoming a stray number. List readers clear their target and
 * then append in authored order. The values themselves are mostly not checked here: repeated
 * weights or missing pay counts show up only when the record is used.
 */
#pragma once
// Reading the slot data records from JSON: keys are the records' field names; codes are given
// by member name (letter case and blanks ignored) or by value.
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "game/slot_engine/data/BHFreeSpinVsJackpotScriptable.h"
#include "game/slot_engine/data/BackGroundTypeNames.h"
#include "game/slot_engine/data/EnumNames.h"
#include "game/slot_engine/data/FPFreeReelSetupVsSymbolWeightScriptable.h"
#include "game/slot_engine/data/FPFreeSpinJackpotInfoScriptable.h"
#include "game/slot_engine/data/GKFreeSpinSettings.h"
#include "game/slot_engine/data/GenericPayTableScriptable.h"
#include "game/slot_engine/data/GenericReelSetupScriptable.h"
#include "game/slot_engine/data/GenericSlotSymbolCodevsName.h"
#include "game/slot_engine/data/GenericSymbolPossibilityScriptable.h"
#include "game/slot_engine/data/GenericSymbolWeightScriptable.h"
#include "game/slot_engine/data/PaylinesScriptable.h"
#include "game/slot_engine/data/PlayAmountCycleData.h"
#include "game/slot_engine/data/SlotConfigSO.h"

namespace Game::SlotEngine {

// A member of E from a name or a value; throws std::invalid_argument for anything else.
template <NamedEnum E>
E ReadEnum(const nlohmann::json& j) {
  // Text that matches no member throws at once and never falls through to the number case, so "3"
  // is looked up as a name.
  if (j.is_string()) {
    if (auto e = EnumFromNameLoose<E>(j.get<std::string>())) return *e;
    throw std::invalid_argument("\"" + j.get<std::string>() + "\" names no " +
                                std::string(EnumTraits<E>::kTypeName));
  }
  // Only JSON integers count as values: 3 is looked up, while 3.0 is a float and ends in the throw
  // below, as do null, booleans and integers without a member.
  if (j.is_number_integer()) {
    if (auto e = EnumFromValue<E>(j.get<int32_t>())) return *e;
  }
  throw std::invalid_argument(j.dump() + " is no " + std::string(EnumTraits<E>::kTypeName));
}

template <class C, class N, class T>
void from_json(const nlohmann::json& j, SymbolVsCodeData<C, N, T>& d) {
  d.symbolCode = ReadEnum<C>(j.at("symbolCode"));
  d.symbolName = ReadEnum<N>(j.at("symbolName"));
  d.backGroundType = ReadEnum<T>(j.at("backGroundType"));
  d.sprite = j.at("sprite").get<std::string>();
  d.isWild = j.at("isWild").get<int32_t>();
}

template <class C, class N, class T>
void from_json(const nlohmann::json& j, GenericSlotSymbolCodevsName<C, N, T>& a) {
  a.datas.clear();
  for (const auto& e : j.at("datas")) a.datas.push_back(e.get<SymbolVsCodeData<C, N, T>>());
}

// Strips are authored as text; the codes are built at load when not stored.
template <class T>
void from_json(const nlohmann::json& j, GenericReelSetupScriptable<T>& a) {
  // A missing "symbols" key gives an empty list, unlike the at() reads, because a strip may be
  // stored as codes alone.
  a.symbols = j.value("symbols", std::vector<std::string>{});
  a.reelSetupSymbols.clear();
  // Stored codes take precedence: when both forms are present the text is kept in symbols but
  // SetEnums is not called.
  if (j.contains("reelSetupSymbols")) {
    for (const auto& reel : j.at("reelSetupSymbols")) {
      ReelSetupData<T> r;
      for (const auto& c : reel.at("symbols")) r.symbols.push_back(ReadEnum<T>(c));
      a.reelSetupSymbols.push_back(std::move(r));
    }
  } else {
    // Runs after symbols is filled, as the strips are built from that text.
    a.SetEnums();
  }
}

template <class T>
void from_json(const nlohmann::json& j, GenericSymbolWeightScriptable<T>& a) {
  a.symbol = ReadEnum<T>(j.at("symbol"));
  a.weightSymbols.clear();
  for (const auto& w : j.at("weightSymbols")) {
    // Weights are taken as they are; a repeated symbol or a table with no positive weight throws
    // only when the draw table is first built.
    a.weightSymbols.push_back({ReadEnum<T>(w.at("symbol")), w.at("weight").get<int32_t>()});
  }
}

template <class T>
void from_json(const nlohmann::json& j, GenericSymbolPossibilityScriptable<T>& a) {
  a.symbol = ReadEnum<T>(j.at("symbol"));
  a.synmbolPossibilties.clear();
  for (const auto& p : j.at("synmbolPossibilties")) {
    // Two entries with the same coins are both kept here, and OneIn then uses the later one.
    a.synmbolPossibilties.push_back(
        {p.at("coins").get<int32_t>(), p.at("possibility1in").get<float>()});
  }
}

template <class T>
void from_json(const nlohmann::json& j, GenericPayTableScriptable<T>& a) {
  a.payTableData.clear();
  for (const auto& e : j.at("payTableData")) {
    PayTableData<T> d;
    d.slotSymbol = ReadEnum<T>(e.at("slotSymbol"));
    // Counts left out are not noticed at load; GetpayData throws when one is looked up. Since it
    // clamps to 0..5, an entry for 6 is never reached.
    for (const auto& p : e.at("lineWinPays")) {
      d.lineWinPays.push_back(
          {p.at("winCount").get<int32_t>(), p.at("payMultiplier").get<int32_t>()});
    }
    a.payTableData.push_back(std::move(d));
  }
}

// Each option holds its strips and its weight table inline.
void from_json(const nlohmann::json& j, FPFreeReelSetupVsSymbolWeightScriptable& a);
// Both option lists must be present, though either may be empty.
void from_json(const nlohmann::json& j, FPFreeSpinJackpotInfoScriptable& a);
void from_json(const nlohmann::json& j, BHFreeSpinVsJackpotScriptable& a);
void from_json(const nlohmann::json& j, GKFreeSpinSettings& a);

// Paylines are parsed from their text at load.
void from_json(const nlohmann::json& j, PaylinesScriptable& a);
void from_json(const nlohmann::json& j, PlayAmountCycleData& a);
// Every field is required, so the defaults in the struct, such as 0.05 for SPEED, never stand in
// for a missing key.
void from_json(const nlohmann::json& j, SlotConfigSO& a);

}  // namespace Game::SlotEngine
