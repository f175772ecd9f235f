/*
 * Saves and loads a player record as one file, as JSON text or in a binary layout depending on
 * fileFormat. Both directions build the path with FullPath, so a saver looks only for files with
 * its own format's extension. Failures become log lines and return values: SaveData gives false,
 * LoadData gives nullopt. A load that throws also moves the file aside, so that a later save does
 * not replace it.
 */
#include "game/progression/JsonFileSaver.h"

#include <chrono>
#include <ctime>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/Platform.h"
#include "game/progression/UserProgressBinary.h"

namespace Game::Utils {
namespace {

using Modules::User::UserProgressBinary;
using Modules::User::UserProgressData;

// UTC and free of colons, so it fits in a file name, for example 20250303T120000Z. gmtime_r fills
// a local struct instead of the shared buffer of gmtime.
std::string Timestamp() {
  const std::time_t t = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm utc{};
  gmtime_r(&t, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
  return text;
}

}  // namespace

JsonFileSaver::JsonFileSaver(FileFormat format)
    : saveFilePath(engine::Platform::DataDir().string()), fileFormat(format) {
  // What writes cut short by a kill left behind, in either format.
  for (FileFormat f : {FileFormat::JSON, FileFormat::BINARY})
    engine::Files::RemoveLeftoverTemps(saveFilePath + "/UserData" + Extension(f));
}

const char* JsonFileSaver::Extension(FileFormat format) {
  return format == FileFormat::BINARY ? ".Raririri" : ".json";
}

std::filesystem::path JsonFileSaver::FullPath(const std::string& fileName) const {
  return saveFilePath + "/" + fileName + Extension(fileFormat);
}

bool JsonFileSaver::SaveData(const std::string& fileName, const UserProgressData& record) {
  const std::filesystem::path path = FullPath(fileName);
  try {
    // The record is encoded in full before the file is touched, so an encoding error leaves the
    // old save as it was.
    const std::string bytes =
        fileFormat == FileFormat::BINARY ? UserProgressBinary::Encode(record) : record.ToJsonText();
    if (!engine::Files::WriteAtomic(path, bytes)) {
      engine::Log::Error("Failed to save file :: " + path.string());
      return false;
    }
    engine::Log::Info("Data saved successfully :: " + path.string());
    return true;
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("Failed to save file :: ") + e.what());
    return false;
  }
}

std::optional<UserProgressData> JsonFileSaver::LoadData(const std::string& fileName) {
  const std::filesystem::path path = FullPath(fileName);
  try {
    // A missing file is no error: it returns here and nothing is moved aside.
    if (!engine::Files::Exists(path)) {
      engine::Log::Info("File not found");
      return std::nullopt;
    }
    std::optional<std::string> bytes = engine::Files::ReadAll(path);
    if (!bytes) throw std::runtime_error("cannot read " + path.string());
    std::optional<UserProgressData> record;
    std::string error;
    if (fileFormat == FileFormat::BINARY) {
      record = UserProgressBinary::Decode(*bytes);
    } else {
      record = UserProgressData::FromJsonText(*bytes, &error);
      // Thrown so that bad JSON takes the same path as a failed read and ends in KeepCorruptFile.
      if (!record) throw std::runtime_error(error);
    }
    engine::Log::Info("File loaded successfully :: " + path.string());
    return record;
  } catch (const std::exception& e) {
    engine::Log::Info(std::string("File not found :: ") + e.what());
    KeepCorruptFile(path, e.what());
    return std::nullopt;
  }
}

void JsonFileSaver::DeleteData(const std::string& fileName) {
  const std::filesystem::path path = FullPath(fileName);
  std::error_code ec;
  // With an error_code, remove does not treat a missing file as an error, so that case also
  // reaches the success line.
  std::filesystem::remove(path, ec);
  if (ec) {
    engine::Log::Error("Error deleting login data file: " + ec.message());
    return;
  }
  engine::Log::Info("Login data file deleted successfully.");
}

// The next write would replace the only copy of the player's progress; keep it for recovery.
void JsonFileSaver::KeepCorruptFile(const std::filesystem::path& path, const std::string& reason) {
  if (!engine::Files::Exists(path)) return;
  std::string aside = path.string() + ".corrupt-" + Timestamp();
  // Timestamp has whole seconds only, and rename can replace an existing target. A second bad file
  // within the same second therefore gets -1 after the time, the next one -2.
  for (int n = 1; engine::Files::Exists(aside); ++n)
    aside = path.string() + ".corrupt-" + Timestamp() + "-" + std::to_string(n);
  std::error_code ec;
  std::filesystem::rename(path, aside, ec);
  if (ec) {
    engine::Log::Error("save file " + path.string() + " is unreadable (" + reason +
                       ") and cannot be moved aside: " + ec.message());
    return;
  }
  engine::Log::Error("save file " + path.string() + " is unreadable (" + reason + "); kept as " +
                     aside);
}

}  // namespace Game::Utils
