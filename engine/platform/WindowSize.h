#pragma once

namespace engine {

// The size a window opens at: the largest 16:9 client area that fits the room the display
// offers, so small labels stay as large as the screen allows.
struct WindowSize {
  int width = 0;
  int height = 0;

  // Largest exact 16:9 size within `availableWidth` x `availableHeight` (each a whole multiple
  // of 16 x 9), never below 320 x 180.
  static WindowSize LargestSixteenByNine(int availableWidth, int availableHeight);

  bool operator==(const WindowSize&) const = default;
};

}  // namespace engine
