/*
 * Turns a textual grid into the math's types, evaluates it once and prints the outcome as JSON.
 * RunEval reads the options and loads the theme first, because the theme's shape, symbol table and
 * bet steps decide whether the grid and bet texts are valid. ParseGrid then builds the grid, and
 * one BaseSpin both evaluates and pays it. Bad input leaves as a UsageError before anything is
 * written to the output.
 */
#include "tools/slotsim/EvalCommand.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <ostream>

#include "tools/slotsim/Args.h"
#include "tools/slotsim/BaseSpin.h"
#include "tools/slotsim/CommandArgs.h"
#include "tools/slotsim/DefaultAssets.h"

namespace Game::Slotsim {
namespace {
// Empty parts are kept, so "a,,b" gives three parts, a trailing separator adds an empty last one,
// and an empty text gives one empty part. ParseGrid relies on this to count cells exactly.
std::vector<std::string> Split(const std::string& s, char sep) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (true) {
    const size_t end = s.find(sep, start);
    parts.push_back(s.substr(start, end == std::string::npos ? end : end - start));
    if (end == std::string::npos) return parts;
    start = end + 1;
  }
}
}  // namespace

Game::Math::Grid ParseGrid(const ThemeMath& theme, const std::string& text) {
  const auto rows = Split(text, ';');
  // The shape is checked before cells are read, so the loops below can index rows and cells by the
  // theme's own dimensions.
  if (static_cast<int>(rows.size()) != theme.rows) {
    throw UsageError("grid has " + std::to_string(rows.size()) + " rows, the theme has " +
                     std::to_string(theme.rows));
  }
  Game::Math::Grid grid(theme.rows, theme.reels);
  for (int r = 0; r < theme.rows; ++r) {
    const auto cells = Split(rows[r], ',');
    if (static_cast<int>(cells.size()) != theme.reels) {
      throw UsageError("grid row " + std::to_string(r) + " has " + std::to_string(cells.size()) +
                       " cells, the theme has " + std::to_string(theme.reels) + " reels");
    }
    for (int c = 0; c < theme.reels; ++c) {
      const auto code = CodeByName(theme.spec->id, cells[c]);
      if (!code) {
        throw UsageError("grid row " + std::to_string(r) + " reel " + std::to_string(c) +
                         ": unknown code name \"" + cells[c] + "\"");
      }
      // A name can be known to the theme's code list and still have no entry in its symbol table,
      // so it passes the lookup above and is refused here.
      if (std::find(theme.symbolCodes.begin(), theme.symbolCodes.end(), *code) ==
          theme.symbolCodes.end()) {
        throw UsageError("grid row " + std::to_string(r) + " reel " + std::to_string(c) + ": " +
                         std::string(CodeName(theme.spec->id, *code)) +
                         " is not in the theme's symbol table");
      }
      // The wild value comes from the symbol table and cannot be typed in the grid text.
      grid.At(r, c) = {*code, theme.symbols.WildValue(*code)};
    }
  }
  return grid;
}

int RunEval(const std::vector<std::string>& argv, std::ostream& out) {
  const Args args(argv, {"theme", "grid", "bet", "assets"}, {"free-spins"});
  const std::string key = args.Required("theme");
  const ThemeSpec* spec = FindTheme(key);
  if (!spec) throw UsageError("unknown theme \"" + key + "\" (fp, bh or gk)");
  const Game::SlotEngine::SlotAssets assets(args.Value("assets").value_or(kDefaultAssetsDir));
  const ThemeMath theme = LoadThemeMath(assets, *spec);
  const Game::Math::Grid grid = ParseGrid(theme, args.Required("grid"));
  const bool freeSpins = args.Flag("free-spins");
  const int32_t bet = ParseBet(args.Value("bet").value_or("min"), theme);

  const BaseSpin spin(theme);
  std::array<Game::Math::LineResult, BaseSpin::kMaxResults> results;
  // Only the first n entries of results are filled; everything below must stay within that count.
  const int n = spin.Evaluate(grid, freeSpins, results);

  auto name = [&](int32_t code) { return std::string(CodeName(spec->id, code)); };
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (int i = 0; i < n; ++i) {
    const auto& r = results[i];
    nlohmann::ordered_json j;
    // A negative line marks a win that belongs to no payline, so the payline index is left out for
    // it.
    j["kind"] = r.line >= 0 ? "line" : "anywhere";
    if (r.line >= 0) j["payline"] = r.line;
    j["symbolCode"] = name(r.symbolCode);
    // Only the first count entries of payLine and paylineSymbols belong to the win, so both are
    // cut there.
    j["payLine"] = std::vector<int32_t>(r.payLine.begin(), r.payLine.begin() + r.count);
    auto symbols = nlohmann::ordered_json::array();
    for (int k = 0; k < r.count; ++k) symbols.push_back(name(r.paylineSymbols[k]));
    j["paylineSymbols"] = symbols;
    j["wildX"] = r.wildX;
    j["startsWithWild"] = r.startsWithWild;
    j["noOfWilds"] = r.noOfWilds;
    list.push_back(std::move(j));
  }
  nlohmann::ordered_json doc;
  doc["theme"] = key;
  doc["freeSpins"] = freeSpins;
  doc["bet"] = bet;
  // What the grid pays at that bet per line, before a free-spin run's multiplier.
  doc["win"] = spin.Pay(std::span(results.data(), static_cast<size_t>(n)), bet);
  doc["results"] = std::move(list);
  out << doc.dump(2) << "\n";
  return 0;
}

}  // namespace Game::Slotsim
