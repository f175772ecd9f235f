/*
 * Keeps preferences in a map in memory that mirrors one JSON file. Getters, setters and deletes go
 * through Ready, which loads the file when needed and hands back the store with its lock held.
 * Changes only mark the store dirty; Save or an engine reset writes them out. Save and Reload work
 * on the store as it stands and never load the file.
 */
#include "engine/platform/Preferences.h"

#include <chrono>
#include <ctime>
#include <filesystem>
#include <limits>
#include <map>
#include <mutex>
#include <variant>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/JsonFile.h"
#include "engine/platform/Platform.h"

namespace engine {
namespace {

constexpr const char* kFileName = "prefs.json";

using Value = std::variant<int32_t, std::string>;

// `mutex` guards every field. `dirty` means `values` holds changes that `file` lacks, and it
// counts only while `loaded` is true.
struct Store {
  std::mutex mutex;
  bool loaded = false;
  bool dirty = false;
  std::filesystem::path file;  // where `values` came from
  std::map<std::string, Value> values;
};

Store& S() {
  static Store* store = new Store();  // never destroyed: may be saved from other statics
  return *store;
}

std::string Timestamp() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t t = std::chrono::system_clock::to_time_t(now);
  std::tm utc{};
  gmtime_r(&t, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
  return text;
}

// Keeps an unreadable file for inspection instead of overwriting it at the next Save.
void MoveAside(const std::filesystem::path& file) {
  std::filesystem::path aside = file.string() + ".corrupt-" + Timestamp();
  // Two files set aside within one second would share a name, and a rename replaces an existing
  // target on POSIX. The suffix -1, -2 and so on keeps the earlier copy.
  for (int n = 1; Files::Exists(aside); ++n)
    aside = file.string() + ".corrupt-" + Timestamp() + "-" + std::to_string(n);
  std::error_code ec;
  std::filesystem::rename(file, aside, ec);
  if (ec)
    Log::Error("cannot move " + file.string() + " aside: " + ec.message());
  else
    Log::Error("preferences file " + file.string() + " is corrupt; kept as " + aside.string() +
               ", starting with empty preferences");
}

std::map<std::string, Value> Parse(const std::filesystem::path& file) {
  std::map<std::string, Value> values;
  if (!Files::Exists(file)) return values;
  auto bytes = Files::ReadAll(file);
  nlohmann::json doc;
  // The last argument turns exceptions off: bad text yields a discarded value, which is not an
  // object. Broken JSON and valid JSON of another shape, such as a list, thus take the same path
  // as an unreadable file.
  if (bytes) doc = nlohmann::json::parse(*bytes, nullptr, false);
  if (!bytes || !doc.is_object()) {
    MoveAside(file);
    return values;
  }
  for (auto& [key, v] : doc.items()) {
    if (v.is_string()) {
      values[key] = v.get<std::string>();
    } else if (v.is_number_integer() && v >= std::numeric_limits<int32_t>::min() &&
               v <= std::numeric_limits<int32_t>::max()) {
      values[key] = v.get<int32_t>();
    } else {
      // Values such as 1.5, true or 2147483648 end up here. They never enter the map, so the next
      // save that writes the file leaves them out.
      Log::Warning("preferences: ignoring \"" + key + "\" in " + file.string() +
                   " (not a 32-bit integer or a string)");
    }
  }
  return values;
}

// Loads on first use and whenever the data folder moved; returns the locked store.
Store& Ready(std::unique_lock<std::mutex>& lock) {
  Store& s = S();
  const std::filesystem::path file = Platform::DataDir() / kFileName;
  lock = std::unique_lock(s.mutex);
  // After a folder change the old values are replaced and `dirty` is cleared, so changes not saved
  // by then are gone. Call Save before using the store in the new folder to keep them.
  if (!s.loaded || s.file != file) {
    Files::RemoveLeftoverTemps(file);  // what writes cut short by a kill left
    s.values = Parse(file);
    s.file = file;
    s.loaded = true;
    s.dirty = false;
  }
  return s;
}

// Expects the mutex to be held. It writes to the file the values came from, even if the data
// folder has changed since. A failed write leaves `dirty` set, so a later Save tries again.
bool SaveLocked(Store& s) {
  if (!s.loaded || !s.dirty) return true;
  nlohmann::json doc = nlohmann::json::object();
  for (auto& [key, v] : s.values) std::visit([&, &k = key](auto& x) { doc[k] = x; }, v);
  if (!JsonFile::Write(s.file, doc)) return false;
  s.dirty = false;
  return true;
}

[[maybe_unused]] const bool kRegistered = [] {
  Engine::AddSystem(
      "preferences", 1000, [] {},
      [] {
        // Uses S() rather than Ready so that a reset does not read the file just to drop it. The
        // save has to come before `loaded` is cleared, or it would be skipped.
        Store& s = S();
        std::lock_guard lock(s.mutex);
        SaveLocked(s);
        s.loaded = false;
        s.values.clear();
      });
  return true;
}();

}  // namespace

int32_t Preferences::GetInt(const std::string& key, int32_t fallback) {
  std::unique_lock<std::mutex> lock;
  Store& s = Ready(lock);
  auto it = s.values.find(key);
  if (it == s.values.end()) return fallback;
  // There is no conversion between kinds: a stored string "5" gives the fallback here, and the
  // entry stays as it is.
  const int32_t* v = std::get_if<int32_t>(&it->second);
  return v ? *v : fallback;
}

void Preferences::SetInt(const std::string& key, int32_t value) {
  std::unique_lock<std::mutex> lock;
  Store& s = Ready(lock);
  s.values[key] = value;
  // Set even when the value is unchanged, so the next Save rewrites the file.
  s.dirty = true;
}

std::string Preferences::GetString(const std::string& key, const std::string& fallback) {
  std::unique_lock<std::mutex> lock;
  Store& s = Ready(lock);
  auto it = s.values.find(key);
  if (it == s.values.end()) return fallback;
  const std::string* v = std::get_if<std::string>(&it->second);
  return v ? *v : fallback;
}

void Preferences::SetString(const std::string& key, const std::string& value) {
  std::unique_lock<std::mutex> lock;
  Store& s = Ready(lock);
  s.values[key] = value;
  s.dirty = true;
}

bool Preferences::HasKey(const std::string& key) {
  std::unique_lock<std::mutex> lock;
  return Ready(lock).values.count(key) > 0;
}

void Preferences::DeleteKey(const std::string& key) {
  std::unique_lock<std::mutex> lock;
  Store& s = Ready(lock);
  // Removing an absent key changes nothing and causes no write.
  if (s.values.erase(key) > 0) s.dirty = true;
}

void Preferences::DeleteAll() {
  std::unique_lock<std::mutex> lock;
  // Loading first matters even though everything is cleared: Save skips a store that is not
  // loaded, and the old file would survive. The next Save writes an empty object.
  Store& s = Ready(lock);
  s.values.clear();
  s.dirty = true;
}

bool Preferences::Save() {
  std::lock_guard lock(S().mutex);
  return SaveLocked(S());
}

void Preferences::Reload() {
  std::lock_guard lock(S().mutex);
  S().loaded = false;
  S().dirty = false;
  S().values.clear();
}

std::string Preferences::FilePath() {
  // DataDir creates the folder, but the file itself may not exist until the first save that has
  // changes.
  return (Platform::DataDir() / kFileName).string();
}

}  // namespace engine
