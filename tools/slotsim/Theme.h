#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/math/CodeSet.h"
#include "game/math/CollectBurgerItemRewardData.h"
#include "game/math/ExtraReel.h"
#include "game/math/FPFreeSpinJackpotInfo.h"
#include "game/math/FreeSpinVsJackpot.h"
#include "game/math/PayTable.h"
#include "game/math/PaylineSet.h"
#include "game/math/ReplacementMap.h"
#include "game/math/SlotRules.h"
#include "game/math/SymbolTable.h"
#include "game/slot_engine/data/SlotAssets.h"

namespace Game::Slotsim {

// The three slot themes.
enum class ThemeId { FiestaParade, BrewHaul, GrillKing };

// What a theme's game code fixes about its spins (not data): codes, evaluation rules, asset
// names.
struct ThemeSpec {
  ThemeId id;
  std::string_view key;        // command-line name: fp, bh, gk
  std::string_view folder;     // asset folder under slots/
  std::string_view mainAsset;  // the theme data asset
  Game::Math::SlotRules rules;
  bool perSpinReplacement;  // a new replacement is drawn and applied every spin
};

// The description of a theme by its command-line key (fp, bh, gk).
const ThemeSpec* FindTheme(std::string_view key);
const ThemeSpec& SpecOf(ThemeId id);
// Every theme in the order "all" runs them.
std::vector<const ThemeSpec*> AllThemes();

// A set of strips (authored codes, one list per reel) with the placeholder weights applied to it.
struct StripSet {
  std::vector<std::vector<int32_t>> strips;
  std::vector<Game::Math::WeightedPlaceholder> placeholders;
};

// FiestaParade's free-spin data: one strip set per option index, and the multipliers.
struct FPFeatureData {
  std::vector<StripSet> options;
  Game::Math::FPFreeSpinJackpotInfo info;
};

// BrewHaul's free-spin data: its strips (no replacement) and the beer meter's tiers.
struct BHFeatureData {
  StripSet strips;
  std::vector<Game::Math::FreeSpinVsJackpot> tiers;
};

// GrillKing's free-spin data: its strips (with the base placeholder weights), the extra reel and
// the burger's settings.
struct GKFeatureData {
  StripSet strips;
  Game::Math::ExtraReel extraReel;
  int32_t totalItemCount = 0;
  std::vector<Game::Math::CollectBurgerItemRewardData> rewards;
};

// A theme's data in the math's flat form.
struct ThemeMath {
  const ThemeSpec* spec = nullptr;
  Game::Math::SymbolTable symbols;
  Game::Math::PayTable pays;
  Game::Math::PaylineSet lines;
  std::vector<std::vector<int32_t>> strips;  // base-game strips, authored order
  std::vector<Game::Math::WeightedPlaceholder> placeholders;
  std::vector<int32_t> bets;
  std::vector<int32_t> symbolCodes;  // codes with a symbol table entry
  int rows = 3;
  int reels = 5;
  // The theme's own free-spin data; the other two stay empty.
  std::optional<FPFeatureData> fp;
  std::optional<BHFeatureData> bh;
  std::optional<GKFeatureData> gk;

  bool HasBet(int32_t bet) const;
};

// Loads and checks a theme's data. Throws AssetError or std::invalid_argument naming the fault.
ThemeMath LoadThemeMath(const Game::SlotEngine::SlotAssets& assets, const ThemeSpec& spec);

// Member name of a theme's code, e.g. "PIC1"; empty for no member.
std::string_view CodeName(ThemeId theme, int32_t code);
// A theme's code by name (letter case and blanks ignored).
std::optional<int32_t> CodeByName(ThemeId theme, std::string_view name);

}  // namespace Game::Slotsim
