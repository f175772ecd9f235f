/*
 * Sizes the window in whole 16 x 9 steps: 1920 x 1040 allows min(120, 115), giving 1840 x 1035.
 */
#include "engine/platform/WindowSize.h"

#include <algorithm>

namespace engine {

WindowSize WindowSize::LargestSixteenByNine(int availableWidth, int availableHeight) {
  const int steps = std::max(20, std::min(availableWidth / 16, availableHeight / 9));
  return {16 * steps, 9 * steps};
}

}  // namespace engine
