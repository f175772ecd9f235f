#pragma once
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <stdexcept>
#include <type_traits>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace Game::Modules::User {

// JSON of the saved records: keys stay in field order, and 32-bit floats are kept as floats so
// that they are written in their shortest form ("0.1", not "0.10000000149011612").
using RecordJson = nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool,
                                        std::int64_t, std::uint64_t, float>;

// `value` as the integer type T. A fraction, an exponent form or a number outside T throws: a
// cast would turn "1e30" into INT64_MIN and "12.7" into 12.
template <class T, class Json>
T CheckedInteger(const Json& value, const char* key) {
  auto refuse = [key] { throw std::out_of_range(std::string("\"") + key + "\" is out of range"); };
  if (value.is_number_unsigned()) {
    const auto v = value.template get<std::uint64_t>();
    if (v > static_cast<std::uint64_t>(std::numeric_limits<T>::max())) refuse();
    return static_cast<T>(v);
  }
  if (!value.is_number_integer()) refuse();
  const auto v = value.template get<std::int64_t>();
  if constexpr (std::is_unsigned_v<T>) {
    if (v < 0 || static_cast<std::uint64_t>(v) > std::numeric_limits<T>::max()) refuse();
  } else {
    if (v < std::numeric_limits<T>::min() || v > std::numeric_limits<T>::max()) refuse();
  }
  return static_cast<T>(v);
}

// Reads `key` into `field` when present; a missing key keeps the field's default. A value of the
// wrong type, or a number its field cannot hold, throws (the record is unreadable).
template <class T>
void ReadIfPresent(const RecordJson& j, const char* key, T& field) {
  auto it = j.find(key);
  if (it == j.end()) return;
  if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
    field = CheckedInteger<T>(*it, key);
  } else if constexpr (std::is_floating_point_v<T>) {
    if (!it->is_number() || !std::isfinite(it->template get<double>()))
      throw std::out_of_range(std::string("\"") + key + "\" is not a finite number");
    it->get_to(field);
  } else {
    it->get_to(field);
  }
}

// The record as text without whitespace; invalid UTF-8 in strings becomes U+FFFD.
inline std::string DumpRecord(const RecordJson& j) {
  return j.dump(-1, ' ', false, RecordJson::error_handler_t::replace);
}

}  // namespace Game::Modules::User
