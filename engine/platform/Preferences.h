#pragma once
#include <cstdint>
#include <string>

namespace engine {

// The key-value preference store: 32-bit integers and strings under string keys, kept in
// "prefs.json" in the data folder. The file is read on first use and written by Save (and by
// Engine::Reset, the shutdown path). A file that cannot be read is moved aside as
// "prefs.json.corrupt-<time>" and the store starts empty. Safe from any thread.
class Preferences {
 public:
  // The integer at `key`; `fallback` when absent or a string.
  static int32_t GetInt(const std::string& key, int32_t fallback = 0);
  // Stores an integer at `key`, replacing any value.
  static void SetInt(const std::string& key, int32_t value);
  // The string at `key`; `fallback` when absent or an integer.
  static std::string GetString(const std::string& key, const std::string& fallback = "");
  // Stores a string at `key`, replacing any value.
  static void SetString(const std::string& key, const std::string& value);
  // True when `key` holds a value of either kind.
  static bool HasKey(const std::string& key);
  // Removes `key`.
  static void DeleteKey(const std::string& key);
  // Removes every key.
  static void DeleteAll();
  // Writes the store to its file when it changed; false (and an error line) when that fails.
  static bool Save();
  // Drops the in-memory store, unsaved changes included; the next call reads the file again.
  static void Reload();
  // The file the store lives in (in the current data folder).
  static std::string FilePath();
};

}  // namespace engine
