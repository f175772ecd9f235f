/*
 * Carries out device requests through SDL calls on the window, passing screenshots to the backend
 * and delivery of shared pictures to ShareFolder.
 */
#include "engine/backends/sdl/SdlPlatformServices.h"

#include "engine/core/Backend.h"
#include "engine/core/Log.h"
#include "engine/platform/ShareFolder.h"
#include "engine/platform/Toast.h"

namespace engine {

bool SdlPlatformServices::OpenLink(const std::string& url) {
  // Zero means the system accepted the request, not that a page has opened.
  if (SDL_OpenURL(url.c_str()) == 0) return true;
  Log::Warning("open link failed: " + std::string(SDL_GetError()));
  return false;
}

void SdlPlatformServices::SetClipboard(const std::string& text) {
  SDL_SetClipboardText(text.c_str());
}

std::string SdlPlatformServices::GetClipboard() {
  char* text = SDL_GetClipboardText();
  std::string out = text ? text : "";
  // SDL allocated the text, so it is copied first and then released with SDL's own free.
  SDL_free(text);
  return out;
}

void SdlPlatformServices::Share(const ShareRequest& request) {
  std::string text = request.text;
  // A space goes in only between two non-empty parts: "Hi" and a link give "Hi link", and no text
  // gives the link alone.
  if (!request.link.empty()) text += (text.empty() ? "" : " ") + request.link;
  SetClipboard(text);
  std::optional<std::filesystem::path> picture;
  // Without an image path picture stays empty, and the log and toast are worded from that.
  if (!request.imagePath.empty()) picture = ShareFolder::Deliver(request.imagePath);
  Log::Info("share: copied to the clipboard" +
            (picture ? ", picture " + picture->string() : std::string()));
  Toast::Show(ShareFolder::ToastText(picture), 3);
}

bool SdlPlatformServices::CaptureScreenshot(const std::string& path) {
  return backend_.SaveScreenshot(path);
}

void SdlPlatformServices::KeepScreenOn(bool on) {
  if (on) {
    SDL_DisableScreenSaver();
  } else {
    SDL_EnableScreenSaver();
  }
}

DisplaySize SdlPlatformServices::ScreenSize() {
  int w = 0, h = 0;
  SDL_GetWindowSizeInPixels(window_, &w, &h);
  return {w, h};
}

void SdlPlatformServices::BringToFront() {
  // Restoring comes first because raising alone does not bring back a minimised window.
  SDL_RestoreWindow(window_);
  SDL_RaiseWindow(window_);
}

}  // namespace engine
