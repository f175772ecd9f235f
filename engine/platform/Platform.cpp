/*
 * Finds the data folder, keeps a device id in it, and passes device calls on to the installed
 * PlatformServices. One shared state holds the folder override, the cached id and the services.
 * The folder is worked out again at each DataDir call, and the id is read or made when first asked
 * for and again when the folder differs. Clipboard, share, screenshot and display calls go
 * straight through, while links are checked first.
 */
#include "engine/platform/Platform.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <mutex>
#include <random>
#include <system_error>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/HeadlessPlatformServices.h"

#ifndef LUMORA_APP_VERSION
#error "LUMORA_APP_VERSION must be defined by the build"
#endif

namespace engine {
namespace {

constexpr const char* kDeviceIdFile = "device-id";
constexpr size_t kDeviceIdLength = 32;

// `mutex` guards the override and the cached id; the services are reached without it. `services`
// is never null, since it starts headless and SetServices swaps null for a new headless one, so
// callers dereference it unchecked.
struct State {
  std::mutex mutex;
  std::filesystem::path overrideDir;
  std::filesystem::path deviceIdDir;  // the folder the cached id belongs to
  std::string deviceId;
  std::unique_ptr<PlatformServices> services = std::make_unique<HeadlessPlatformServices>();
};

State& S() {
  static State* state = new State();  // never destroyed: used from other statics' teardown
  return *state;
}

// Registered at start-up: a first use inside a running system step must not add a system.
[[maybe_unused]] const bool kRegistered = [] {
  // A reset forgets only the cached id, not its file, so the next DeviceUniqueId reads the same id
  // back. The folder override stays in place.
  Engine::AddSystem(
      "platform", 1000, [] {},
      [] {
        State& s = S();
        {
          std::lock_guard lock(s.mutex);
          s.deviceIdDir.clear();
          s.deviceId.clear();
        }
        s.services->Reset();
      });
  return true;
}();

// Unset and empty variables both come back empty, so callers fall through to their next choice in
// either case.
std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v ? std::string(v) : std::string();
}

std::filesystem::path HomeDir() {
  std::string home = Env("HOME");
  if (!home.empty()) return home;
  if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) return pw->pw_dir;
  return ".";
}

// Works out the path without touching the disk. With XDG_DATA_HOME=/data the result is
// /data/lumora-mini; with the relative value "data" it is the folder under home.
std::filesystem::path ResolveDataDir(const std::filesystem::path& overrideDir) {
  if (!overrideDir.empty()) return overrideDir;
  if (std::string dir = Env("LUMORA_DATA_DIR"); !dir.empty()) return dir;
  // The XDG rules ignore relative values.
  if (std::filesystem::path xdg = Env("XDG_DATA_HOME"); xdg.is_absolute())
    return xdg / "lumora-mini";
  return HomeDir() / ".local" / "share" / "lumora-mini";
}

bool IsDeviceId(const std::string& id) {
  return id.size() == kDeviceIdLength &&
         std::all_of(id.begin(), id.end(), [](unsigned char c) { return std::isxdigit(c); });
}

// Each draw supplies eight hex digits, lowest four bits first, so four draws fill the 32
// characters: 0x1234abcd adds "dcba4321".
std::string NewDeviceId() {
  std::random_device device;
  static constexpr char kHex[] = "0123456789abcdef";
  std::string id;
  while (id.size() < kDeviceIdLength) {
    const unsigned bits = device();
    for (int i = 0; i < 8 && id.size() < kDeviceIdLength; ++i) id += kHex[(bits >> (4 * i)) & 15];
  }
  return id;
}

std::string LoadOrCreateDeviceId(const std::filesystem::path& dir) {
  const std::filesystem::path file = dir / kDeviceIdFile;
  // The file is written with a newline at its end, which has to be trimmed: 33 characters would
  // fail the length check and replace a good id.
  if (auto text = Files::ReadAll(file)) {
    std::string id = *text;
    while (!id.empty() && std::isspace(static_cast<unsigned char>(id.back()))) id.pop_back();
    if (IsDeviceId(id)) return id;
    Log::Warning("device id in " + file.string() + " is not valid; making a new one");
  }
  std::string id = NewDeviceId();
  // Still usable for this run when it cannot be stored; WriteAtomic has logged why.
  Files::WriteAtomic(file, id + "\n");
  return id;
}

bool IsWebLink(const std::string& url) {
  auto startsWith = [&](std::string_view prefix) {
    if (url.size() <= prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
      if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
    return true;
  };
  if (!startsWith("http://") && !startsWith("https://")) return false;
  return std::none_of(url.begin(), url.end(),
                      [](unsigned char c) { return c <= ' ' || c == 0x7f; });
}

}  // namespace

std::filesystem::path Platform::DataDir() {
  std::filesystem::path dir;
  {
    std::lock_guard lock(S().mutex);
    dir = ResolveDataDir(S().overrideDir);
  }
  // With an error code the call reports failure instead of throwing. The path is returned even
  // then, so a caller learns of the problem when its own read or write fails.
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) Log::Error("cannot create the data folder " + dir.string() + ": " + ec.message());
  return dir;
}

void Platform::SetDataDir(const std::filesystem::path& path) {
  std::lock_guard lock(S().mutex);
  S().overrideDir = path;
}

std::string Platform::DeviceUniqueId() {
  // Must come before the lock: DataDir takes the same mutex, which is not recursive, so calling it
  // with the lock held would deadlock.
  const std::filesystem::path dir = DataDir();
  std::lock_guard lock(S().mutex);
  State& s = S();
  // The id belongs to a folder, so a cached one counts only while the folder is the same. Holding
  // the lock through the load keeps two threads from each making an id.
  if (s.deviceId.empty() || s.deviceIdDir != dir) {
    s.deviceId = LoadOrCreateDeviceId(dir);
    s.deviceIdDir = dir;
  }
  return s.deviceId;
}

std::string Platform::AppVersion() {
  return LUMORA_APP_VERSION;
}

bool Platform::OpenLink(const std::string& url) {
  // Links can carry text from outside (the backend); only web pages are handed to the system.
  if (!IsWebLink(url)) {
    Log::Warning("not opening a link that is not an http(s) address: " + url);
    return false;
  }
  return S().services->OpenLink(url);
}

void Platform::SetClipboard(const std::string& text) {
  S().services->SetClipboard(text);
}

std::string Platform::GetClipboard() {
  return S().services->GetClipboard();
}

void Platform::Share(const std::string& text, const std::string& link,
                     const std::string& imagePath) {
  S().services->Share(ShareRequest{text, link, imagePath});
}

bool Platform::CaptureScreenshot(const std::string& path) {
  return S().services->CaptureScreenshot(path);
}

void Platform::BringToFront() { S().services->BringToFront(); }

DisplaySize Platform::ScreenSize() {
  return S().services->ScreenSize();
}

void Platform::KeepScreenOn(bool on) {
  S().services->KeepScreenOn(on);
}

// The reference lasts until the next SetServices, which destroys the object behind it.
PlatformServices& Platform::Services() {
  return *S().services;
}

void Platform::SetServices(std::unique_ptr<PlatformServices> services) {
  S().services = services ? std::move(services) : std::make_unique<HeadlessPlatformServices>();
}

HeadlessPlatformServices* Platform::Headless() {
  return dynamic_cast<HeadlessPlatformServices*>(S().services.get());
}

}  // namespace engine
