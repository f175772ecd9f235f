#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/math/CodeSet.h"
#include "game/math/PayTable.h"
#include "game/math/PaylineSet.h"
#include "game/math/ReplacementMap.h"
#include "game/math/SymbolTable.h"
#include "game/slot_engine/data/SlotAssets.h"

namespace Game::Slotsim {

// The three slot themes.
enum class ThemeId { FiestaParade, BrewHaul, GrillKing };

// What a theme's game code fixes about its spins (not data): codes, ignore lists, scatter use.
struct ThemeSpec {
  ThemeId id;
  std::string_view key;        // command-line name: fp, bh, gk
  std::string_view folder;     // asset folder under slots/
  std::string_view mainAsset;  // the theme data asset
  int32_t scatterCode;
  std::vector<int32_t> ignoreBase;  // payline ignore list in the base game
  std::vector<int32_t> ignoreFree;  // ... and in free spins
  bool scatterPaid;                 // the scatter result is paid from the pay table
  bool scatterInFreeSpins;          // a scatter result is built in free spins too
  bool perSpinReplacement;          // a new replacement is drawn and applied every spin
};

// The spec of a theme by its command-line key (fp, bh, gk).
const ThemeSpec* FindTheme(std::string_view key);
const ThemeSpec& SpecOf(ThemeId id);

// A theme's base-game data in the math's flat form.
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
};

// Loads and checks a theme's base-game data. Throws AssetError or std::invalid_argument.
ThemeMath LoadThemeMath(const Game::SlotEngine::SlotAssets& assets, const ThemeSpec& spec);

// Member name of a theme's code, e.g. "PIC1"; empty for no member.
std::string_view CodeName(ThemeId theme, int32_t code);
// A theme's code by name (letter case and blanks ignored).
std::optional<int32_t> CodeByName(ThemeId theme, std::string_view name);

}  // namespace Game::Slotsim
