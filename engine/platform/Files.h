#pragma once
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Whole-file reads and crash-safe whole-file writes.
class Files {
 public:
  // The whole content of `path`; nullopt when it is missing, a directory or unreadable.
  static std::optional<std::string> ReadAll(const std::filesystem::path& path);
  // Replaces `path` with `bytes` so that a crash at any point leaves either the old or the new
  // content, never a mix: temp file in the same folder, write, fsync, rename, fsync the folder.
  // False (and an error line) when any step fails; the old content then stays.
  static bool WriteAtomic(const std::filesystem::path& path, std::string_view bytes);
  // Deletes `path`; true when it is gone afterwards (also when it was never there).
  static bool Remove(const std::filesystem::path& path);
  // True when something exists at `path`.
  static bool Exists(const std::filesystem::path& path);
  // Renames `path` to "<path>.corrupt-<UTC time>" (a number added when taken) so that nothing
  // overwrites it; the new path, or nullopt when it could not be moved.
  static std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& path);
  // Deletes the temp files an interrupted WriteAtomic of `path` left behind; how many went.
  static int RemoveLeftoverTemps(const std::filesystem::path& path);

  // Tests only: called by WriteAtomic with the temp file's path once it is written and synced,
  // just before the rename. Empty to remove.
  static void SetBeforeRenameHook(std::function<void(const std::filesystem::path& temp)> hook);
};

}  // namespace engine
