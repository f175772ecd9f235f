/*
 * Saves a shared picture as a PNG-named copy in the user's pictures folder and words the toast
 * that reports it. Deliver asks Folder for the destination on each call, so environment changes
 * take effect at once. Its optional result suits ToastText, where an empty one yields the
 * clipboard-only message.
 */
#include "engine/platform/ShareFolder.h"

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <system_error>

#include "engine/core/WallClock.h"

namespace engine {
namespace {
std::string Env(const char* name) {
  const char* v = std::getenv(name);
  // Unset and empty variables look alike to callers, which test only empty().
  return v ? v : "";
}

// XDG_PICTURES_DIR="$HOME/Pictures" from user-dirs.dirs.
std::string FromUserDirs(const std::string& home) {
  std::string config = Env("XDG_CONFIG_HOME");
  if (config.empty()) config = home + "/.config";
  std::ifstream in(config + "/user-dirs.dirs");
  for (std::string line; std::getline(in, line);) {
    const std::string key = "XDG_PICTURES_DIR=\"";
    // The prefix test runs first, so back() is never called on an empty line.
    if (line.rfind(key, 0) != 0 || line.back() != '"') continue;
    std::string value = line.substr(key.size(), line.size() - key.size() - 1);
    // With home "/home/u", "$HOME/Pics" loses its first 5 characters and becomes "/home/u/Pics".
    if (value.rfind("$HOME", 0) == 0) value = home + value.substr(5);
    return value;
  }
  return "";
}
}  // namespace

std::filesystem::path ShareFolder::Folder() {
  std::string pictures = Env("XDG_PICTURES_DIR");
  const std::string home = Env("HOME");
  if (pictures.empty()) pictures = FromUserDirs(home);
  if (pictures.empty()) pictures = (home.empty() ? std::string(".") : home) + "/Pictures";
  return std::filesystem::path(pictures) / "Shared";
}

std::optional<std::filesystem::path> ShareFolder::Deliver(const std::filesystem::path& imagePath) {
  std::error_code error;
  const auto folder = Folder();
  std::filesystem::create_directories(folder, error);
  if (error || !std::filesystem::is_regular_file(imagePath, error)) return std::nullopt;
  const std::time_t now = std::chrono::system_clock::to_time_t(WallClock::Now());
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  // The stamp resolves to seconds, so further shares within one second get "-1" to "-99"; when all
  // 100 names are taken, nothing is copied.
  for (int n = 0; n < 100; ++n) {
    const std::string name =
        std::string("Lumora-") + stamp + (n ? "-" + std::to_string(n) : "") + ".png";
    const auto target = folder / name;
    if (std::filesystem::exists(target, error)) continue;
    // Without an overwrite option, copy_file fails if the target appeared since the check, leaving
    // that file intact.
    std::filesystem::copy_file(imagePath, target, error);
    if (error) return std::nullopt;
    return target;
  }
  return std::nullopt;
}

std::string ShareFolder::ToastText(const std::optional<std::filesystem::path>& picture) {
  if (!picture) return "Copied to the clipboard";
  // Short enough for one toast line: the home folder as "~".
  std::string shown = picture->string();
  const std::string home = Env("HOME");
  // The added slash keeps home "/home/u" from matching "/home/u2/a.png".
  if (!home.empty() && shown.rfind(home + "/", 0) == 0) shown = "~" + shown.substr(home.size());
  return "Picture saved to " + shown + "\nText copied to the clipboard";
}

}  // namespace engine
