#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

// A named sound. Its length is known from the start; its sample data is loaded on demand and
// can be released again (LoadAudioData / UnloadAudioData). Clips come from the asset library
// (engine/ui/Assets) or are made in code from samples.
class AudioClip {
 public:
  // A clip read from `file` when loaded; `lengthSeconds` as known before loading.
  AudioClip(std::string name, std::filesystem::path file, double lengthSeconds);
  // A clip of 16-bit mono `samples` at `rate` samples a second, made in code.
  static std::shared_ptr<AudioClip> FromSamples(std::string name, std::span<const int16_t> samples,
                                                int rate);

  const std::string& Name() const { return name_; }
  // The sound file (empty for clips made in code).
  const std::filesystem::path& File() const { return file_; }
  // Length in seconds.
  double Length() const { return length_; }
  // Whether the sample data is loaded.
  bool IsLoaded() const { return data_ != nullptr; }
  // Loads the sample data through the installed audio device; true when loaded.
  bool LoadAudioData();
  // Releases the sample data; voices playing the clip stop.
  void UnloadAudioData();

  // For devices: the WAV bytes of a clip made in code (empty otherwise).
  const std::vector<uint8_t>& Bytes() const { return bytes_; }
  // For devices: keeps the decoded data (freed with the clip or on unload), the exact length and
  // which device decoded it (another device must decode it again).
  void SetSampleData(std::shared_ptr<void> data, double lengthSeconds, const void* owner);
  const std::shared_ptr<void>& SampleData() const { return data_; }
  const void* SampleOwner() const { return owner_; }

 private:
  std::string name_;
  std::filesystem::path file_;
  std::vector<uint8_t> bytes_;
  double length_ = 0;
  std::shared_ptr<void> data_;
  const void* owner_ = nullptr;
};

}  // namespace engine
