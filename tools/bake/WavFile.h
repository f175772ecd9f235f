#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "Audio.h"

namespace lumora::bake {

// 16-bit PCM RIFF/WAVE files.
class WavFile {
 public:
  struct Header {
    int channels = 0, rate = 0, bitsPerSample = 0, format = 0;
    uint32_t dataBytes = 0;
    double Seconds() const {
      const int frameBytes = channels * bitsPerSample / 8;
      return frameBytes > 0 && rate > 0 ? static_cast<double>(dataBytes) / frameBytes / rate : 0;
    }
  };
  // The file bytes of the audio as 16-bit PCM (samples clamped to -1..1).
  static std::vector<uint8_t> Encode(const Audio& audio);
  // Reads the header of WAV bytes; throws BakeError for anything but a well-formed PCM file.
  static Header ReadHeader(const std::vector<uint8_t>& bytes);
};

}  // namespace lumora::bake
