#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "engine/platform/PlatformServices.h"

namespace engine {

class HeadlessPlatformServices;

// Where the app keeps its files, who the device is, and the device services (links, clipboard,
// share sheet, screenshots) behind a replaceable PlatformServices.
class Platform {
 public:
  // The persistent data folder, created on demand. In order: SetDataDir's folder,
  // $LUMORA_DATA_DIR, $XDG_DATA_HOME/lumora-mini, ~/.local/share/lumora-mini.
  static std::filesystem::path DataDir();
  // Overrides the data folder (the app's --data-dir); an empty path removes the override.
  static void SetDataDir(const std::filesystem::path& path);

  // An id made once per data folder and kept in it ("device-id"); stable across runs.
  static std::string DeviceUniqueId();
  // The app's version, from the build.
  static std::string AppVersion();

  // Opens an http or https link in the browser; any other scheme is refused (false, warning).
  static bool OpenLink(const std::string& url);
  // Puts `text` on the clipboard.
  static void SetClipboard(const std::string& text);
  // The clipboard's text.
  static std::string GetClipboard();
  // Opens the share sheet with a text, a link and an image file (each may be empty).
  static void Share(const std::string& text, const std::string& link, const std::string& imagePath);
  // Saves the screen as a PNG at `path`; false when it cannot.
  static bool CaptureScreenshot(const std::string& path);
  // The device display's size in pixels.
  static DisplaySize ScreenSize();
  // Raises the game's window (no-op without one).
  static void BringToFront();
  // Keeps the display from dimming or sleeping while the app runs (on), or lets it again.
  static void KeepScreenOn(bool on);

  // The installed services (headless until a backend installs its own).
  static PlatformServices& Services();
  // Installs `services`; null goes back to a fresh headless implementation.
  static void SetServices(std::unique_ptr<PlatformServices> services);
  // The installed services when they are the headless ones, else null (tests read its records).
  static HeadlessPlatformServices* Headless();
};

}  // namespace engine
