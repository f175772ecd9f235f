/*
 * Collects the results of a bake into one JSON document, taking names, groups and recipe extras
 * through each entry's spec pointer and measured values from the entry itself, with keys kept in
 * insertion order.
 */
#include "Manifest.h"

#include <cmath>

namespace lumora::bake {

nlohmann::ordered_json Manifest::Build(const std::vector<Sprite>& sprites,
                                       const std::vector<Sound>& sounds,
                                       const std::vector<std::string>& soundGroups) {
  nlohmann::ordered_json m;
  m["version"] = 1;
  m["soundGroups"] = soundGroups;
  // Set up front so that an empty sprite list is still written, as [].
  m["sprites"] = nlohmann::ordered_json::array();
  for (const auto& s : sprites) {
    nlohmann::ordered_json e;
    e["name"] = s.spec->name;
    e["file"] = "sprites/" + s.spec->name + ".png";
    e["kind"] = "sprite";
    e["width"] = s.width;
    e["height"] = s.height;
    e["group"] = s.spec->group;
    // Copied just as the recipe has it; the key is left out when the recipe lacks it.
    if (s.spec->recipe.contains("nineSlice")) e["nineSlice"] = s.spec->recipe["nineSlice"];
    if (s.spec->recipe.contains("meta")) e["meta"] = s.spec->recipe["meta"];
    m["sprites"].push_back(e);
  }
  m["sounds"] = nlohmann::ordered_json::array();
  for (const auto& s : sounds) {
    nlohmann::ordered_json e;
    e["name"] = s.spec->name;
    e["file"] = "sounds/" + s.spec->name + ".wav";
    e["kind"] = s.spec->recipe.value("kind", std::string("sfx"));
    e["clip"] = s.spec->clip;
    e["group"] = s.spec->group;
    // Rounded to the millisecond so the text stays stable and readable.
    e["duration"] = std::round(s.seconds * 1000) / 1000;
    e["channels"] = s.channels;
    e["sampleRate"] = s.rate;
    e["loop"] = s.spec->recipe.value("loop", false);
    m["sounds"].push_back(e);
  }
  return m;
}

}  // namespace lumora::bake
