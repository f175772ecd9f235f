#pragma once
#include <vector>

namespace lumora::bake {

// Interleaved float samples (-1..1) at a sample rate.
struct Audio {
  int rate = 44100;
  int channels = 1;
  std::vector<float> samples;

  size_t Frames() const { return channels > 0 ? samples.size() / channels : 0; }
  double Seconds() const { return rate > 0 ? static_cast<double>(Frames()) / rate : 0; }
};

}  // namespace lumora::bake
