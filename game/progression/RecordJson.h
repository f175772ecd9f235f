#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace Game::Modules::User {

// JSON of the saved records: keys stay in field order, and 32-bit floats are kept as floats so
// that they are written in their shortest form ("0.1", not "0.10000000149011612").
using RecordJson = nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool,
                                        std::int64_t, std::uint64_t, float>;

// Reads `key` into `field` when present; a missing key keeps the field's default. A value of the
// wrong type throws (the record is unreadable).
template <class T>
void ReadIfPresent(const RecordJson& j, const char* key, T& field) {
  auto it = j.find(key);
  if (it != j.end()) it->get_to(field);
}

// The record as text without whitespace; invalid UTF-8 in strings becomes U+FFFD.
inline std::string DumpRecord(const RecordJson& j) {
  return j.dump(-1, ' ', false, RecordJson::error_handler_t::replace);
}

}  // namespace Game::Modules::User
