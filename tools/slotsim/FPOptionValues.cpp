/*
 * Values free-spin options by running the exact enumeration once per option's strips, then
 * averages those values into one figure for a feature run.
 */
#include "tools/slotsim/FPOptionValues.h"

#include "game/math/SlotRules.h"

namespace Game::Slotsim {

std::vector<FPOptionValue> ExactFPOptions(
    const BaseSpin& spin, ExactOptions options,
    const std::function<ExactProgressFn(int index)>& progress) {
  const ThemeMath& theme = spin.Theme();
  std::vector<FPOptionValue> values;
  if (!theme.fp) return values;
  // The options are a by-value copy, so these overrides do not reach the caller's base-game
  // settings.
  options.freeSpins = true;
  options.breakdown = nullptr;
  const auto& info = theme.fp->info;
  for (int i = 0; i < info.OptionCount(); ++i) {
    // Passing false keeps one replacement for the whole run instead of drawing one per spin.
    const ExactFigures f = ExactBaseFigures(spin, theme.fp->options[static_cast<size_t>(i)], false,
                                            options, progress ? progress(i) : ExactProgressFn{});
    FPOptionValue v;
    v.index = i;
    v.multiplier = info.Option(i).multiplier;
    v.returnPerSpin = f.returnToPlayer;
    v.retrigger = f.triggerRate;
    // With q = 0.02 the divisor is 0.8, so retriggers lengthen a run 1.25 times. From q = 0.1 the
    // sum diverges, and 0 is stored.
    v.spinsPerRun =
        10 * v.retrigger < 1 ? Game::Math::SlotRules::kFreeSpinsPerRun / (1 - 10 * v.retrigger) : 0;
    v.runValue = (v.multiplier > 0 ? v.multiplier : 1) * v.returnPerSpin * v.spinsPerRun;
    values.push_back(v);
  }
  return values;
}

double FPRunValue(const ThemeMath& theme, const std::vector<FPOptionValue>& values) {
  if (!theme.fp || values.empty()) return 0;
  const auto& info = theme.fp->info;
  double fixedSum = 0, mysterySum = 0;
  for (const FPOptionValue& v : values)
    (v.index < info.kFixedOptions ? fixedSum : mysterySum) += v.runValue;
  // Mystery outcomes weigh equally, and their mean then counts as one more choice beside the fixed
  // options.
  const double mystery = mysterySum / static_cast<double>(info.MysteryOptions().size());
  return (fixedSum + mystery) / (info.kFixedOptions + 1);
}

}  // namespace Game::Slotsim
