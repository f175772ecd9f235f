/*
 * Keeps one program-wide list of layer names, whose positions give the drawing order, and looks
 * names up in it by linear search.
 */
#include "engine/ui/SortingLayers.h"

#include <algorithm>

namespace engine {
namespace {
std::vector<std::string>& Layers() {
  static std::vector<std::string> layers{"Default"};
  return layers;
}
}  // namespace

void SortingLayers::Set(std::vector<std::string> names) {
  if (std::find(names.begin(), names.end(), "Default") == names.end())
    names.insert(names.begin(), "Default");
  Layers() = std::move(names);
}

const std::vector<std::string>& SortingLayers::Names() {
  return Layers();
}

int SortingLayers::IndexOf(std::string_view name) {
  const auto& l = Layers();
  auto it = std::find(l.begin(), l.end(), name);
  // Both the initial list and Set guarantee a "Default" entry, so this second search finds one.
  if (it == l.end()) it = std::find(l.begin(), l.end(), "Default");
  return static_cast<int>(it - l.begin());
}

}  // namespace engine
