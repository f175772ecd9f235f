#pragma once
#include <filesystem>
#include <optional>

#include <nlohmann/json.hpp>

namespace engine {

// JSON documents kept as whole files (records use nlohmann's to_json/from_json).
class JsonFile {
 public:
  // The parsed document; nullopt when the file is missing (quietly) or not valid JSON (with an
  // error line naming the file and the parser's message).
  static std::optional<nlohmann::json> Read(const std::filesystem::path& path);
  // Writes `value` with Files::WriteAtomic; `indent` < 0 writes it on one line.
  static bool Write(const std::filesystem::path& path, const nlohmann::json& value, int indent = 2);
  // `value` as text; invalid UTF-8 in strings becomes U+FFFD instead of throwing.
  static std::string Dump(const nlohmann::json& value, int indent = 2);
};

}  // namespace engine
