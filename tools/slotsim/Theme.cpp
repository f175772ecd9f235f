/*
 * Reads a slot theme's assets and turns them into the flat ThemeMath the simulator plays from. A
 * table of fixed specs says which asset is a theme's main one; LoadThemeMath picks the theme's
 * symbol types and calls Load, which follows the references in the main asset to the shared data
 * and then has LoadFeature add that theme's free-spin data. A failed check throws, so no
 * half-filled result is returned. The remaining functions look up specs, bet steps and symbol
 * names.
 */
#include "tools/slotsim/Theme.h"

#include <algorithm>
#include <stdexcept>

#include "game/math/BeerMeter.h"
#include "game/math/BurgerFeature.h"

#include "game/slot_engine/data/BrewHaulSymbols.h"
#include "game/slot_engine/data/FiestaParadeSymbols.h"
#include "game/slot_engine/data/GrillKingSymbols.h"
#include "game/slot_engine/data/SlotDataJson.h"
#include "game/slot_engine/data/ThemeSlotRules.h"

namespace Game::Slotsim {
namespace {
using namespace Game::SlotEngine;
using BG = Game::GlobalConstants::BackGroundType;
using FP = FiestaParadeSymbolCode;
using BH = BHSymbolCode;
using GK = KingGrillSymbolCode;

// The one table of themes, built on first use and never changed afterwards, so pointers to its
// entries stay valid while the program runs. The entries must stand in the order of ThemeId
// because SpecOf uses the id as index: BrewHaul is 1 and gets the second entry.
const std::vector<ThemeSpec>& Specs() {
  static const std::vector<ThemeSpec> specs{
      {ThemeId::FiestaParade, "fp", "fp", "FiestaParadeScriptable", FiestaParadeSlotRules(), false},
      {ThemeId::BrewHaul, "bh", "bh", "BHScriptable", BrewHaulSlotRules(), false},
      {ThemeId::GrillKing, "gk", "gk", "GrillKingScriptable", GrillKingSlotRules(), true},
  };
  return specs;
}

// Asset names the theme scenes refer to directly (not through the theme data asset).
constexpr std::string_view kBeerMeterTiers = "free_spin_jackpot";
constexpr std::string_view kBurgerSettings = "free_spin_data";

template <class Code>
std::vector<std::vector<int32_t>> Codes(const GenericReelSetupScriptable<Code>& reels) {
  std::vector<std::vector<int32_t>> strips;
  for (const auto& reel : reels.reelSetupSymbols) {
    std::vector<int32_t> strip;
    for (Code c : reel.symbols) strip.push_back(ToInt(c));
    strips.push_back(std::move(strip));
  }
  return strips;
}

// Refuses a set with the wrong number of reels or an empty reel. The index is raised by one for
// the message, so strips[0] is reported as reel 1.
void CheckStrips(const std::vector<std::vector<int32_t>>& strips, int reels,
                 const std::string& what) {
  if (static_cast<int>(strips.size()) != reels) {
    throw std::invalid_argument(what + " has " + std::to_string(strips.size()) + " reels, not " +
                                std::to_string(reels));
  }
  for (size_t r = 0; r < strips.size(); ++r) {
    if (strips[r].empty()) {
      throw std::invalid_argument(what + " reel " + std::to_string(r + 1) + " is empty");
    }
  }
}

// Fills the one feature member that belongs to the theme. It reads m.reels, m.bets and
// m.placeholders, so Load must have set these before the call.
void LoadFeature(const SlotAssets& assets, const ThemeSpec& spec, const nlohmann::json& main,
                 ThemeMath& m) {
  switch (spec.id) {
    case ThemeId::FiestaParade: {
      const auto setups = assets.LoadReferenced<FPFreeReelSetupVsSymbolWeightScriptable>(
          spec.folder, main, "freeReelSetupVsSymbolWeightScriptable");
      const auto info = assets.LoadReferenced<FPFreeSpinJackpotInfoScriptable>(
          spec.folder, main, "freeSpinJackpotInfoScriptable");
      FPFeatureData fp{{}, info.ToMath()};
      // Strips and multipliers come from two assets and are matched by option index, so their
      // counts must agree; three strip sets against four multiplier options is an error.
      if (static_cast<int>(setups.freeReelSetupVsSymbolWeightData.size()) != fp.info.OptionCount()) {
        throw std::invalid_argument(
            "freeReelSetupVsSymbolWeightData has " +
            std::to_string(setups.freeReelSetupVsSymbolWeightData.size()) +
            " options; the multipliers give " + std::to_string(fp.info.OptionCount()));
      }
      for (size_t i = 0; i < setups.freeReelSetupVsSymbolWeightData.size(); ++i) {
        const auto& o = setups.freeReelSetupVsSymbolWeightData[i];
        StripSet set{Codes(o.reelSetupScriptable), {}};
        CheckStrips(set.strips, m.reels, "free-spin option " + std::to_string(i));
        set.placeholders.push_back(
            {ToInt(o.weightSymbolsScriptable.symbol), o.weightSymbolsScriptable.Table()});
        fp.options.push_back(std::move(set));
      }
      m.fp = std::move(fp);
      break;
    }
    case ThemeId::BrewHaul: {
      const auto strips = assets.LoadReferenced<GenericReelSetupScriptable<BH>>(
          spec.folder, main, "freeSpinReelSetupData");
      const auto tiers = assets.Load<BHFreeSpinVsJackpotScriptable>(spec.folder, kBeerMeterTiers);
      BHFeatureData bh{{Codes(strips), {}}, tiers.FreeSpinVsJackpotData};
      CheckStrips(bh.strips.strips, m.reels, "the free-spin strips");
      Game::Math::BeerMeter check(bh.tiers);  // refuses an empty or unordered table
      m.bh = std::move(bh);
      break;
    }
    case ThemeId::GrillKing: {
      const auto strips = assets.LoadReferenced<GenericReelSetupScriptable<GK>>(
          spec.folder, main, "freeSpinReelSetupData");
      const auto extra = assets.LoadReferenced<GenericReelSetupScriptable<GK>>(
          spec.folder, main, "freeSpinExtraReelData");
      const auto settings = assets.Load<GKFreeSpinSettings>(spec.folder, kBurgerSettings);
      std::vector<Game::Math::ExtraReel::Possibility> odds;
      for (const auto& name : main.at("coinsVsSymbolPossiblityData")) {
        const auto p = assets.Load<GenericSymbolPossibilityScriptable<GK>>(
            spec.folder, name.get<std::string>());
        for (int32_t bet : m.bets) (void)p.OneIn(bet);  // every bet step needs odds
        odds.push_back({ToInt(p.symbol), p.ToMathOdds()});
      }
      const auto extraStrips = Codes(extra);
      // CheckStrips does not fit here, as it would ask for m.reels strips where the extra reel has
      // a single one.
      if (extraStrips.size() != 1) {
        throw std::invalid_argument("the extra reel needs exactly one strip");
      }
      GKFeatureData gk{{Codes(strips), m.placeholders},
                       Game::Math::ExtraReel(extraStrips[0], std::move(odds), ToInt(GK::none)),
                       settings.totalItemCount,
                       settings.freeSpinReward};
      CheckStrips(gk.strips.strips, m.reels, "the free-spin strips");
      Game::Math::BurgerFeature check(gk.totalItemCount, gk.rewards, ToInt(GK::none),
                                      ToInt(GK::JACKPOT_FRIES));  // refuses bad rewards
      m.gk = std::move(gk);
      break;
    }
  }
}

// Loads the parts that all three themes share. Code and Name are the theme's own symbol types,
// which let the generic asset types read each theme's data.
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
  // Needs m.reels from the line above, taken from the number of base strips; m.rows keeps its
  // default of 3.
  m.lines = Game::Math::PaylineSet::Build(paylines.payLinesList, m.rows, m.reels);
  m.strips = Codes(reels);
  m.bets = bets.playAmountCycle;
  if (m.bets.empty()) throw std::invalid_argument("the theme has no bet step");
  // This key is optional: a main asset without it leaves the placeholders empty.
  if (const auto it = main.find("weightSymbolData"); it != main.end()) {
    for (const auto& name : *it) {
      const auto w =
          assets.Load<GenericSymbolWeightScriptable<Code>>(spec.folder, name.get<std::string>());
      m.placeholders.push_back({ToInt(w.symbol), w.Table()});
    }
  }
  // A std::out_of_range says little about its source, so it becomes an AssetError that names the
  // asset folder. Other exceptions, such as the std::invalid_argument of CheckStrips, pass through
  // unchanged.
  try {
    LoadFeature(assets, spec, main, m);
  } catch (const std::out_of_range& e) {
    throw AssetError(std::string(spec.folder) + ": " + e.what());
  }
  return m;
}
}  // namespace

// Compares the key exactly, letter case included, and gives null for an unknown one, which the
// caller has to test.
const ThemeSpec* FindTheme(std::string_view key) {
  for (const auto& s : Specs()) {
    if (s.key == key) return &s;
  }
  return nullptr;
}

const ThemeSpec& SpecOf(ThemeId id) {
  return Specs()[static_cast<size_t>(id)];
}

std::vector<const ThemeSpec*> AllThemes() {
  std::vector<const ThemeSpec*> all;
  for (const auto& s : Specs()) all.push_back(&s);
  return all;
}

bool ThemeMath::HasBet(int32_t bet) const {
  return std::find(bets.begin(), bets.end(), bet) != bets.end();
}

// The result stores the address of `spec`, so the spec must outlive it; entries of the table above
// do. The throw at the end is reached by an id outside the three cases.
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

// The number alone does not tell which symbol is meant, since each theme has its own code enum;
// the theme chooses the one to read it as.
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
  // Generic because each theme's lookup yields a different optional type; an empty one stays empty
  // rather than turning into code 0.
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
