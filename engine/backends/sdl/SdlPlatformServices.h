#pragma once
#include <SDL.h>

#include "engine/platform/PlatformServices.h"

namespace engine {

class Backend;

// Device services of an SDL window: links through SDL_OpenURL, the system clipboard, screenshots
// of the window. The share sheet of a desktop is the clipboard: text and link are put there.
class SdlPlatformServices : public PlatformServices {
 public:
  SdlPlatformServices(SDL_Window* window, Backend& backend) : window_(window), backend_(backend) {}

  bool OpenLink(const std::string& url) override;
  void SetClipboard(const std::string& text) override;
  std::string GetClipboard() override;
  void Share(const ShareRequest& request) override;
  bool CaptureScreenshot(const std::string& path) override;
  DisplaySize ScreenSize() override;
  void BringToFront() override;
  void KeepScreenOn(bool on) override;

 private:
  SDL_Window* window_;
  Backend& backend_;
};

}  // namespace engine
