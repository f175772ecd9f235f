/*
 * Reads and writes whole JSON files through Files, turning a parse failure into a logged nullopt.
 */
#include "engine/platform/JsonFile.h"

#include "engine/core/Log.h"
#include "engine/platform/Files.h"

namespace engine {

std::optional<nlohmann::json> JsonFile::Read(const std::filesystem::path& path) {
  auto bytes = Files::ReadAll(path);
  if (!bytes) return std::nullopt;
  try {
    return nlohmann::json::parse(*bytes);
  } catch (const nlohmann::json::parse_error& e) {
    Log::Error("invalid JSON in " + path.string() + ": " + e.what());
    return std::nullopt;
  }
}

bool JsonFile::Write(const std::filesystem::path& path, const nlohmann::json& value, int indent) {
  return Files::WriteAtomic(path, Dump(value, indent));
}

std::string JsonFile::Dump(const nlohmann::json& value, int indent) {
  return value.dump(indent, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace engine
