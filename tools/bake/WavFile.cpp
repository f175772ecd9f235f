/*
 * Turns float samples into the bytes of a WAV file and reads the header fields back out of such
 * bytes. Encode lays down a 44-byte header followed by the samples, while ReadHeader walks the
 * chunks in whatever order they come and throws BakeError on a mismatch. Both go through the Put
 * and Get helpers, which spell out little-endian order byte by byte, so the result doesn't depend
 * on the host.
 */
#include "WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "BakeError.h"

namespace lumora::bake {

namespace {
void Put32(std::vector<uint8_t>& b, uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void Put16(std::vector<uint8_t>& b, uint16_t v) {
  b.push_back(static_cast<uint8_t>(v));
  b.push_back(static_cast<uint8_t>(v >> 8));
}
uint32_t Get32(const std::vector<uint8_t>& b, size_t at) {
  // The caller must have checked that at + 3 is inside b. The top byte is widened to unsigned
  // first, as shifting it as an int could reach the sign bit.
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}
uint16_t Get16(const std::vector<uint8_t>& b, size_t at) {
  return static_cast<uint16_t>(b[at] | (b[at + 1] << 8));
}
}  // namespace

std::vector<uint8_t> WavFile::Encode(const Audio& audio) {
  const uint32_t dataBytes = static_cast<uint32_t>(audio.samples.size() * 2);
  std::vector<uint8_t> b;
  b.reserve(44 + dataBytes);
  b.insert(b.end(), {'R', 'I', 'F', 'F'});
  // Counts the bytes after this field: two samples give 4 data bytes, so 40 here and a 48-byte
  // file.
  Put32(b, 36 + dataBytes);
  b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  Put32(b, 16);
  Put16(b, 1);  // PCM
  Put16(b, static_cast<uint16_t>(audio.channels));
  Put32(b, static_cast<uint32_t>(audio.rate));
  Put32(b, static_cast<uint32_t>(audio.rate * audio.channels * 2));
  Put16(b, static_cast<uint16_t>(audio.channels * 2));
  Put16(b, 16);
  b.insert(b.end(), {'d', 'a', 't', 'a'});
  Put32(b, dataBytes);
  for (float s : audio.samples) {
    // Clamping first keeps the product within int16_t: 1.5 becomes 32767 and -1.5 becomes -32767.
    const auto v = static_cast<int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767));
    Put16(b, static_cast<uint16_t>(v));
  }
  return b;
}

WavFile::Header WavFile::ReadHeader(const std::vector<uint8_t>& b) {
  if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 ||
      std::memcmp(b.data() + 8, "WAVE", 4) != 0) {
    throw BakeError("not a RIFF/WAVE file");
  }
  if (Get32(b, 4) + 8 != b.size()) throw BakeError("RIFF size does not match the file size");
  Header h;
  bool fmt = false, data = false;
  for (size_t at = 12; at + 8 <= b.size();) {
    const uint32_t len = Get32(b, at + 4);
    if (at + 8 + len > b.size()) throw BakeError("chunk runs past the end of the file");
    // A length of 16 or more keeps the reads up to at + 23 inside the chunk.
    if (std::memcmp(b.data() + at, "fmt ", 4) == 0 && len >= 16) {
      h.format = Get16(b, at + 8);
      h.channels = Get16(b, at + 10);
      h.rate = static_cast<int>(Get32(b, at + 12));
      h.bitsPerSample = Get16(b, at + 22);
      if (Get32(b, at + 16) != static_cast<uint32_t>(h.rate * h.channels * h.bitsPerSample / 8)) {
        throw BakeError("byte rate does not match the format");
      }
      fmt = true;
    } else if (std::memcmp(b.data() + at, "data", 4) == 0) {
      h.dataBytes = len;
      data = true;
    }
    // Chunks are padded to an even length, so a 5-byte chunk moves at by 14.
    at += 8 + len + (len & 1);
  }
  if (!fmt || !data) throw BakeError("missing fmt or data chunk");
  if (h.format != 1) throw BakeError("not PCM");
  return h;
}

}  // namespace lumora::bake
