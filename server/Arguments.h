#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace server {

// Typed, bounded access to a request's argument object. Every failed read throws
// ApiError(InvalidArguments) naming the key.
class Arguments {
 public:
  // `object` must be a JSON object and outlive this reader.
  explicit Arguments(const nlohmann::json& object) : object_(object) {}

  // A required string of at most `maxBytes` bytes (and at least `minBytes`).
  std::string String(const char* key, std::size_t maxBytes, std::size_t minBytes = 0) const;
  // As String, but an absent or null key gives nothing.
  std::optional<std::string> OptionalString(const char* key, std::size_t maxBytes) const;
  // A required boolean.
  bool Bool(const char* key) const;
  std::optional<bool> OptionalBool(const char* key) const;
  // A required integer within [min, max].
  std::int64_t Int(const char* key, std::int64_t min, std::int64_t max) const;
  std::optional<std::int64_t> OptionalInt(const char* key, std::int64_t min,
                                          std::int64_t max) const;
  // The raw value, or null when absent (or null).
  const nlohmann::json* Find(const char* key) const;

 private:
  const nlohmann::json& object_;
};

}  // namespace server
