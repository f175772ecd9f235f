#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace server {

// Unguessable values and one-way hashes, from the system's cryptographic generator.
class Secrets {
 public:
  // `bytes` random bytes as lower-case hex (twice as many characters).
  static std::string RandomHex(std::size_t bytes);
  // `length` characters drawn uniformly from `alphabet` (at most 256 characters).
  static std::string RandomCode(std::size_t length, std::string_view alphabet);
  // SHA-256 of `text` as lower-case hex; session tickets are stored only in this form.
  static std::string Sha256Hex(std::string_view text);

 private:
  static void Fill(unsigned char* out, std::size_t size);
};

}  // namespace server
