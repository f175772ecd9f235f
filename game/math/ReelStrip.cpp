/*
 * Builds a strip and keeps a copy of its first cells behind its end, so a window that wraps can be
 * read straight through. Whatever changes cells_ must call RefreshTail afterwards, or wrapped
 * windows show old cells.
 */
#include "game/math/ReelStrip.h"

#include <stdexcept>

#include "game/math/Limits.h"

namespace Game::Math {

ReelStrip ReelStrip::Build(std::span<const int32_t> codes, const ReplacementMap& map,
                           const SymbolTable& symbols) {
  if (codes.empty()) throw std::invalid_argument("a reel strip needs at least one position");
  ReelStrip strip;
  strip.length_ = static_cast<int>(codes.size());
  strip.cells_.reserve(codes.size() + kMaxRows);
  for (int32_t code : codes) {
    const auto replacement = map.Find(code);
    const int32_t shown = replacement ? *replacement : code;
    strip.cells_.push_back({shown, symbols.WildValue(shown)});
    // The authored code is kept because later replacements match on it, not on the code now shown.
    strip.original_.push_back(code);
    strip.replaceable_.push_back(replacement ? 1 : 0);
  }
  strip.cells_.resize(codes.size() + kMaxRows);
  strip.RefreshTail();
  return strip;
}

void ReelStrip::ChangeReplacableIcons(int32_t originalCode, Cell replacement) {
  for (int p = 0; p < length_; ++p) {
    if (replaceable_[p] && original_[p] == originalCode) cells_[p] = replacement;
  }
  RefreshTail();
}

void ReelStrip::RefreshTail() {
  // The modulo covers strips shorter than kMaxRows: with length 2 the tail repeats positions 0, 1,
  // 0, 1.
  for (int i = 0; i < kMaxRows; ++i) cells_[length_ + i] = cells_[i % length_];
}

}  // namespace Game::Math
