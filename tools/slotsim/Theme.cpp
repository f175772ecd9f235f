#include "tools/slotsim/Theme.h"

#include <stdexcept>

#include "game/slot_engine/data/BrewHaulSymbols.h"
#include "game/slot_engine/data/FiestaParadeSymbols.h"
#include "game/slot_engine/data/GrillKingSymbols.h"
#include "game/slot_engine/data/SlotDataJson.h"

namespace Game::Slotsim {
namespace {
using namespace Game::SlotEngine;
using BG = Game::GlobalConstants::BackGroundType;
using FP = FiestaParadeSymbolCode;
using BH = BHSymbolCode;
using GK = KingGrillSymbolCode;

const std::vector<ThemeSpec>& Specs() {
  static const std::vector<ThemeSpec> specs{
      {ThemeId::FiestaParade,
       "fp",
       "fp",
       "FiestaParadeScriptable",
       ToInt(FP::SCAT),
       {ToInt(FP::SCAT)},
       {ToInt(FP::SCAT)},
       false,
       true,
       false},
      {ThemeId::BrewHaul,
       "bh",
       "bh",
       "BHScriptable",
       ToInt(BH::SCATTER),
       {ToInt(BH::SCATTER), ToInt(BH::LEVEL_UP), ToInt(BH::_1_SPIN)},
       {ToInt(BH::SCATTER), ToInt(BH::LEVEL_UP), ToInt(BH::_1_SPIN)},
       true,
       false,
       false},
      {ThemeId::GrillKing,
       "gk",
       "gk",
       "GrillKingScriptable",
       ToInt(GK::SCATTER),
       {ToInt(GK::SCATTER)},
       {ToInt(GK::SCATTER)},
       true,
       false,
       true},
  };
  return specs;
}

template <class Code, class Name>
ThemeMath Load(const SlotAssets& assets, const ThemeSpec& spec) {
  ThemeMath m;
  m.spec = &spec;
  const auto main = assets.LoadJson(spec.folder, spec.mainAsset);
  const auto symbols = assets.LoadReferenced<GenericSlotSymbolCodevsName<Code, Name, BG>>(
      spec.folder, main, "codeVsNameData");
  const auto paylines = assets.LoadReferenced<PaylinesScriptable>(spec.folder, main, "paylineData");
  const auto bets =
      assets.LoadReferenced<PlayAmountCycleData>(spec.folder, main, "playAmountCycleData");
  const auto pays =
      assets.LoadReferenced<GenericPayTableScriptable<Code>>(spec.folder, main, "payTableData");
  const auto reels =
      assets.LoadReferenced<GenericReelSetupScriptable<Code>>(spec.folder, main, "reelSetupData");

  m.symbols = symbols.ToMathSymbols();
  for (const auto& e : symbols.datas) m.symbolCodes.push_back(ToInt(e.symbolCode));
  m.pays = pays.ToMathPayTable();
  m.reels = static_cast<int>(reels.reelSetupSymbols.size());
  m.lines = Game::Math::PaylineSet::Build(paylines.payLinesList, m.rows, m.reels);
  for (const auto& reel : reels.reelSetupSymbols) {
    std::vector<int32_t> strip;
    for (Code c : reel.symbols) strip.push_back(ToInt(c));
    m.strips.push_back(std::move(strip));
  }
  m.bets = bets.playAmountCycle;
  if (const auto it = main.find("weightSymbolData"); it != main.end()) {
    for (const auto& name : *it) {
      const auto w =
          assets.Load<GenericSymbolWeightScriptable<Code>>(spec.folder, name.get<std::string>());
      m.placeholders.push_back({ToInt(w.symbol), w.Table()});
    }
  }
  return m;
}
}  // namespace

const ThemeSpec* FindTheme(std::string_view key) {
  for (const auto& s : Specs()) {
    if (s.key == key) return &s;
  }
  return nullptr;
}

const ThemeSpec& SpecOf(ThemeId id) {
  return Specs()[static_cast<size_t>(id)];
}

ThemeMath LoadThemeMath(const SlotAssets& assets, const ThemeSpec& spec) {
  switch (spec.id) {
    case ThemeId::FiestaParade:
      return Load<FP, FiestaParadeSymbolName>(assets, spec);
    case ThemeId::BrewHaul:
      return Load<BH, BHSymbolName>(assets, spec);
    case ThemeId::GrillKing:
      return Load<GK, KingGrillSymbolName>(assets, spec);
  }
  throw std::invalid_argument("unknown theme");
}

std::string_view CodeName(ThemeId theme, int32_t code) {
  switch (theme) {
    case ThemeId::FiestaParade:
      return EnumName(static_cast<FP>(code));
    case ThemeId::BrewHaul:
      return EnumName(static_cast<BH>(code));
    case ThemeId::GrillKing:
      return EnumName(static_cast<GK>(code));
  }
  return {};
}

std::optional<int32_t> CodeByName(ThemeId theme, std::string_view name) {
  auto cast = [](auto e) -> std::optional<int32_t> {
    if (!e) return std::nullopt;
    return ToInt(*e);
  };
  switch (theme) {
    case ThemeId::FiestaParade:
      return cast(EnumFromNameLoose<FP>(name));
    case ThemeId::BrewHaul:
      return cast(EnumFromNameLoose<BH>(name));
    case ThemeId::GrillKing:
      return cast(EnumFromNameLoose<GK>(name));
  }
  return std::nullopt;
}

}  // namespace Game::Slotsim
