#pragma once
#include <string>

namespace Game::Services::Ads {

// A house video the network served: the baked clip to play ("ads/<name>": scenes
// <media>/scene_0.. and the soundtrack clip <media>), its length and where a click goes.
struct AdCreative {
  std::string creativeId;
  std::string media;
  std::string headline;
  int durationSeconds = 0;
  std::string clickUrl;
};

// What the player earns by watching a rewarded ad to its end.
struct AdReward {
  std::string Type;
  double Amount = 0;
};

}  // namespace Game::Services::Ads
