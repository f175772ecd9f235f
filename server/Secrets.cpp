/*
 * Turns bytes from OpenSSL's random generator, or a SHA-256 digest, into printable text; a failure
 * in either throws, so the caller does not receive a half-filled value.
 */
#include "server/Secrets.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <stdexcept>
#include <vector>

namespace server {
namespace {

// The high nibble comes first and leading zeros stay: the byte 0xAF becomes "af" and 0x05 becomes
// "05".
std::string ToHex(const unsigned char* data, std::size_t size) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text(size * 2, '0');
  for (std::size_t i = 0; i < size; ++i) {
    text[2 * i] = kDigits[data[i] >> 4];
    text[2 * i + 1] = kDigits[data[i] & 0xF];
  }
  return text;
}

}  // namespace

void Secrets::Fill(unsigned char* out, std::size_t size) {
  if (RAND_bytes(out, static_cast<int>(size)) != 1) {
    throw std::runtime_error("the system random generator failed");
  }
}

std::string Secrets::RandomHex(std::size_t bytes) {
  std::vector<unsigned char> data(bytes);
  Fill(data.data(), data.size());
  return ToHex(data.data(), data.size());
}

std::string Secrets::RandomCode(std::size_t length, std::string_view alphabet) {
  // Rejection sampling keeps every character equally likely.
  const unsigned limit = 256 - 256 % alphabet.size();
  std::string code;
  unsigned char byte = 0;
  while (code.size() < length) {
    Fill(&byte, 1);
    // For an alphabet of 10 the limit is 250: bytes 250 to 255 are dropped and redrawn, since they
    // would favour the first six characters.
    if (byte < limit) code += alphabet[byte % alphabet.size()];
  }
  return code;
}

std::string Secrets::Sha256Hex(std::string_view text) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  if (EVP_Digest(text.data(), text.size(), digest, &size, EVP_sha256(), nullptr) != 1) {
    throw std::runtime_error("SHA-256 failed");
  }
  return ToHex(digest, size);
}

}  // namespace server
