#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "Catalogue.h"

namespace lumora::bake {

// manifest.json: what was baked, for the game's asset loader.
class Manifest {
 public:
  struct Sprite {
    const AssetSpec* spec;
    int width, height;
  };
  struct Sound {
    const AssetSpec* spec;
    int channels, rate;
    double seconds;
  };
  // The manifest document: sprites (name, file, size, group, nine-slice borders, meta) and
  // sounds (name, file, clip, group, duration, channels, rate, loop) in catalogue order, and the
  // clip groups in search order.
  static nlohmann::ordered_json Build(const std::vector<Sprite>& sprites,
                                      const std::vector<Sound>& sounds,
                                      const std::vector<std::string>& soundGroups);
};

}  // namespace lumora::bake
