/*
 * Reads a WAV clip's length from its headers and builds WAV files from samples. Both LengthOf
 * forms end in the same chunk walk; the path form hands it just the front of the file. Encode
 * writes the header fields in file order through little-endian Put helpers that mirror U32 and
 * U16.
 */
#include "engine/audio/WavFile.h"

#include <cstring>
#include <fstream>

namespace engine {
namespace {

uint32_t U32(const uint8_t* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24);
}
uint16_t U16(const uint8_t* p) {
  return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

void Put32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void Put16(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}
void PutTag(std::vector<uint8_t>& out, const char* tag) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(tag[i]));
}

}  // namespace

std::optional<double> WavFile::LengthOf(std::span<const uint8_t> b) {
  if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 ||
      std::memcmp(b.data() + 8, "WAVE", 4) != 0)
    return std::nullopt;
  // Stays 0 until a fmt chunk is read, so a data chunk that comes first gives no length.
  uint32_t byteRate = 0;
  size_t at = 12;
  // Walks the chunks; the data chunk may be shorter than announced in a truncated header read.
  while (at + 8 <= b.size()) {
    const uint8_t* chunk = b.data() + at;
    const uint32_t size = U32(chunk + 4);
    if (std::memcmp(chunk, "fmt ", 4) == 0 && at + 8 + 16 <= b.size()) {
      const uint16_t format = U16(chunk + 8);
      // Integer PCM, float and extensible pass; other formats give no length.
      if (format != 1 && format != 3 && format != 0xFFFE) return std::nullopt;
      byteRate = U32(chunk + 16);
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      if (byteRate == 0) return std::nullopt;
      // Uses the announced size, so the samples need not be in the buffer: 176400 bytes at 88200 a
      // second is 2 s.
      return static_cast<double>(size) / byteRate;
    }
    // Chunks are padded to an even size: one of 5 bytes moves on by 8 + 5 + 1 = 14.
    at += 8 + size + (size & 1);
  }
  return std::nullopt;
}

std::optional<double> WavFile::LengthOf(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  // Headers sit at the front; 4 KiB holds them even with metadata chunks before "data".
  std::vector<uint8_t> head(4096);
  in.read(reinterpret_cast<char*>(head.data()), static_cast<std::streamsize>(head.size()));
  head.resize(static_cast<size_t>(in.gcount()));
  return LengthOf(std::span<const uint8_t>(head));
}

std::vector<uint8_t> WavFile::Encode(std::span<const int16_t> samples, int rate) {
  const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
  std::vector<uint8_t> out;
  out.reserve(44 + dataBytes);
  PutTag(out, "RIFF");
  // The RIFF size leaves out its own 8 bytes of tag and size, so the 44-byte header counts as 36.
  Put32(out, 36 + dataBytes);
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  Put32(out, 16);
  Put16(out, 1);  // PCM
  Put16(out, 1);  // mono
  Put32(out, static_cast<uint32_t>(rate));
  Put32(out, static_cast<uint32_t>(rate * 2));
  Put16(out, 2);
  Put16(out, 16);
  PutTag(out, "data");
  Put32(out, dataBytes);
  for (int16_t s : samples) Put16(out, static_cast<uint16_t>(s));
  return out;
}

}  // namespace engine
