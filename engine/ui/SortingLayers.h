#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The named drawing layers, back to front. Canvases and sprite renderers name a layer; within
// a layer the sorting order decides, then the order in the scene tree.
class SortingLayers {
 public:
  // Sets the layers, back to front; "Default" is added at the front when missing.
  static void Set(std::vector<std::string> names);
  // The layers, back to front.
  static const std::vector<std::string>& Names();
  // Position of `name` (that of "Default" for unknown names).
  static int IndexOf(std::string_view name);
};

}  // namespace engine
