/*
 * Finds the progression asset folder and parses one asset per call. Nothing is cached, so a new
 * folder applies from the next Load. The override is process-wide state and is touched only under
 * g_mutex.
 */
#include "game/progression/ProgressionAssets.h"

#include <cstdlib>
#include <mutex>
#include <stdexcept>
#include <string>

#include "engine/platform/Files.h"

#ifndef LUMORA_PROGRESSION_ASSETS_DIR
#define LUMORA_PROGRESSION_ASSETS_DIR "assets/progression"
#endif

namespace Game::Data {
namespace {

std::mutex g_mutex;
std::filesystem::path g_override;

}  // namespace

std::filesystem::path ProgressionAssets::Directory() {
  {
    std::lock_guard lock(g_mutex);
    if (!g_override.empty()) return g_override;
  }
  // An environment variable that is set but empty counts as unset.
  if (const char* env = std::getenv("LUMORA_PROGRESSION_ASSETS_DIR"); env && *env) return env;
  return LUMORA_PROGRESSION_ASSETS_DIR;
}

void ProgressionAssets::SetDirectory(const std::filesystem::path& directory) {
  std::lock_guard lock(g_mutex);
  g_override = directory;
}

nlohmann::json ProgressionAssets::Load(std::string_view name) {
  const std::filesystem::path file = Directory() / (std::string(name) + ".json");
  std::optional<std::string> text = engine::Files::ReadAll(file);
  if (!text) throw std::runtime_error("data asset " + file.string() + " cannot be read");
  // The last argument turns parser exceptions off; bad syntax gives a discarded value instead,
  // which becomes an error naming the file.
  nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
  if (j.is_discarded()) throw std::runtime_error("data asset " + file.string() + " is not JSON");
  return j;
}

}  // namespace Game::Data
