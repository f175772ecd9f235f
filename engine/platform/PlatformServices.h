#pragma once
#include <string>

namespace engine {

// What the share sheet is given; `link` and `imagePath` may be empty.
struct ShareRequest {
  std::string text;
  std::string link;
  std::string imagePath;
  bool operator==(const ShareRequest&) const = default;
};

// Display size in real pixels.
struct DisplaySize {
  int width = 0;
  int height = 0;
  bool operator==(const DisplaySize&) const = default;
};

// The device services a backend provides. HeadlessPlatformServices is the default and
// implements every call without a device; the SDL backend installs its own through
// Platform::SetServices. Calls come from the main thread.
class PlatformServices {
 public:
  virtual ~PlatformServices() = default;

  // Opens `url` (already checked to be http or https) in the system browser; false on failure.
  virtual bool OpenLink(const std::string& url) = 0;
  // Puts `text` on the clipboard.
  virtual void SetClipboard(const std::string& text) = 0;
  // The clipboard's text; empty when it holds none.
  virtual std::string GetClipboard() = 0;
  // Opens the share sheet.
  virtual void Share(const ShareRequest& request) = 0;
  // Saves what is on screen as a PNG file at `path`; false when it cannot.
  virtual bool CaptureScreenshot(const std::string& path) = 0;
  // The size of the device's display.
  virtual DisplaySize ScreenSize() = 0;
  // Raises the game's window above the others (a notification was clicked).
  virtual void BringToFront() {}
  // Keeps the display from dimming or sleeping while the app runs (on), or lets it again (off).
  virtual void KeepScreenOn(bool on) = 0;
  // Forgets per-run state; called by Engine::Reset.
  virtual void Reset() {}
};

}  // namespace engine
