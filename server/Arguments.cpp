/*
 * Reads typed values from a JSON object by key and throws ApiError with InvalidArguments when one
 * has the wrong type, size or range. Find treats JSON null like an absent key, which the Optional
 * methods return as nullopt. The required methods call their Optional counterpart and fail on
 * nullopt, so the type and limit checks are written once.
 */
#include "server/Arguments.h"

#include "server/ApiError.h"

namespace server {
namespace {

// Never returns, so callers can use the value right after their check. A missing "name" reads:
// argument 'name' is required.
[[noreturn]] void Fail(const char* key, const std::string& what) {
  throw ApiError(ErrorCode::InvalidArguments, std::string("argument '") + key + "' " + what);
}

}  // namespace

const nlohmann::json* Arguments::Find(const char* key) const {
  auto found = object_.find(key);
  if (found == object_.end() || found->is_null()) return nullptr;
  // Points into object_ itself, so it holds only while that element exists.
  return &*found;
}

std::string Arguments::String(const char* key, std::size_t maxBytes, std::size_t minBytes) const {
  std::optional<std::string> value = OptionalString(key, maxBytes);
  if (!value) Fail(key, "is required");
  // The minimum applies to required strings only; a minBytes of 1 refuses "".
  if (value->size() < minBytes) Fail(key, "is too short");
  return *value;
}

std::optional<std::string> Arguments::OptionalString(const char* key, std::size_t maxBytes) const {
  const nlohmann::json* value = Find(key);
  if (!value) return std::nullopt;
  if (!value->is_string()) Fail(key, "must be a string");
  // Taken by reference, so an overlong text is refused before it is copied. Sizes are bytes, not
  // characters: "é" in UTF-8 counts as 2.
  const auto& text = value->get_ref<const std::string&>();
  if (text.size() > maxBytes) Fail(key, "is longer than " + std::to_string(maxBytes) + " bytes");
  return text;
}

bool Arguments::Bool(const char* key) const {
  std::optional<bool> value = OptionalBool(key);
  if (!value) Fail(key, "is required");
  return *value;
}

std::optional<bool> Arguments::OptionalBool(const char* key) const {
  const nlohmann::json* value = Find(key);
  if (!value) return std::nullopt;
  // Nothing is converted: 1 and "true" both fail.
  if (!value->is_boolean()) Fail(key, "must be true or false");
  return value->get<bool>();
}

std::int64_t Arguments::Int(const char* key, std::int64_t min, std::int64_t max) const {
  std::optional<std::int64_t> value = OptionalInt(key, min, max);
  if (!value) Fail(key, "is required");
  return *value;
}

std::optional<std::int64_t> Arguments::OptionalInt(const char* key, std::int64_t min,
                                                   std::int64_t max) const {
  const nlohmann::json* value = Find(key);
  if (!value) return std::nullopt;
  // Unsigned values above the signed range cannot be in [min, max] either.
  if (value->is_number_unsigned() &&
      value->get<std::uint64_t>() > static_cast<std::uint64_t>(max)) {
    Fail(key, "is out of range");
  }
  // Goes by the JSON number's type, so 3.0 is refused although its value is whole.
  if (!value->is_number_integer()) Fail(key, "must be an integer");
  std::int64_t number = value->get<std::int64_t>();
  // Both bounds are allowed values: with 1 and 10, 0 and 11 fail.
  if (number < min || number > max) Fail(key, "is out of range");
  return number;
}

}  // namespace server
