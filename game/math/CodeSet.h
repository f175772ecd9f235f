#pragma once
#include <cstdint>
#include <initializer_list>
#include <span>

#include "game/math/Limits.h"

namespace Game::Math {

// A set of symbol codes as a bit mask, for ignore lists and similar tests in the inner loop.
class CodeSet {
 public:
  constexpr CodeSet() = default;
  // The set of `codes`; throws std::out_of_range for a code outside 0..kMaxSymbolCode.
  explicit CodeSet(std::span<const int32_t> codes);
  CodeSet(std::initializer_list<int32_t> codes) : CodeSet(std::span(codes.begin(), codes.size())) {}

  // Adds `code`; throws std::out_of_range outside 0..kMaxSymbolCode.
  void Add(int32_t code);
  // True when `code` is in the set (false for any code outside the range).
  bool Contains(int32_t code) const {
    return static_cast<uint32_t>(code) <= static_cast<uint32_t>(kMaxSymbolCode) &&
           ((mask_ >> code) & 1u) != 0;
  }
  bool Empty() const { return mask_ == 0; }
  uint64_t Mask() const { return mask_; }

 private:
  uint64_t mask_ = 0;
};

}  // namespace Game::Math
