/*
 * Compares and hashes wins by their first count payLine entries alone, so results that compare
 * equal also share a hash code.
 */
#include "game/math/LineResult.h"

namespace Game::Math {

bool LineResult::Equals(const LineResult& other) const {
  if (count != other.count) return false;
  for (int32_t i = 0; i < count; ++i) {
    if (payLine[i] != other.payLine[i]) return false;
  }
  return true;
}

// Rows {1,1} give 17*23+1 = 392, then 392*23+1 = 9017.
int32_t LineResult::GetHashCode() const {
  uint32_t hash = 17;
  for (int32_t i = 0; i < count; ++i) hash = hash * 23u + static_cast<uint32_t>(payLine[i]);
  return static_cast<int32_t>(hash);
}

}  // namespace Game::Math
