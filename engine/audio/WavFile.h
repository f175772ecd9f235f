#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

namespace engine {

// Just enough of the RIFF WAVE format to know a clip's length without decoding it, and to
// wrap samples made in code as a file a mixer can load.
class WavFile {
 public:
  // Seconds of sound in the WAV file at `path`; nothing when it is missing or not PCM WAV.
  static std::optional<double> LengthOf(const std::filesystem::path& path);
  // Seconds of sound in WAV bytes.
  static std::optional<double> LengthOf(std::span<const uint8_t> bytes);
  // A complete 16-bit mono PCM WAV file holding `samples` at `rate` samples a second.
  static std::vector<uint8_t> Encode(std::span<const int16_t> samples, int rate);
};

}  // namespace engine
