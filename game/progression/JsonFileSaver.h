#pragma once
#include <filesystem>
#include <optional>
#include <string>

#include "game/progression/FileFormat.h"
#include "game/progression/UserProgressData.h"

namespace Game::Utils {

// Keeps one record in a file of the data folder, as JSON text or in the binary layout. Writes
// are atomic (a crash leaves the old or the new file, never a torn one), and a file that exists
// but cannot be read is kept aside as "<file>.corrupt-<time>" rather than overwritten later.
class JsonFileSaver {
 public:
  // Takes the data folder as it is now.
  explicit JsonFileSaver(FileFormat format);

  std::string saveFilePath;  // the data folder
  FileFormat fileFormat;

  // The file's full path: folder, "/", name, ".json" or ".Raririri".
  std::filesystem::path FullPath(const std::string& fileName) const;
  // Writes `record` over the whole file; false (and an error line) when it could not.
  bool SaveData(const std::string& fileName, const Modules::User::UserProgressData& record);
  // The record in the file, or nullopt when it is missing or unreadable (an unreadable one is
  // moved aside with an error line).
  std::optional<Modules::User::UserProgressData> LoadData(const std::string& fileName);
  // Deletes the file if it exists.
  void DeleteData(const std::string& fileName);

  // The extension of `format`, with its dot.
  static const char* Extension(FileFormat format);

 private:
  void KeepCorruptFile(const std::filesystem::path& path, const std::string& reason);
};

}  // namespace Game::Utils
