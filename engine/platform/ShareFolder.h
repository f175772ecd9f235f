#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// The desktop's share sheet: a shared picture goes into a "Shared" folder of the user's
// pictures folder (XDG_PICTURES_DIR, from the environment or user-dirs.dirs, else ~/Pictures).
class ShareFolder {
 public:
  // The folder pictures are shared into.
  static std::filesystem::path Folder();
  // Copies `imagePath` there under a fresh name; the new path, or nothing when it failed.
  static std::optional<std::filesystem::path> Deliver(const std::filesystem::path& imagePath);
  // What the toast says after a share: where the picture went (under the home folder as
  // "~/..."), on a second line that the text is on the clipboard.
  static std::string ToastText(const std::optional<std::filesystem::path>& picture);
};

}  // namespace engine
