#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/core/Backend.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/ScreenFit.h"

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace engine {

class SdlOverlay;
class SdlRenderer;
class SdlText;

// The SDL2 platform: a resizable window showing the 1920×1080 design space letterboxed, mouse
// and touch input through the UI pointer router, keys (Escape and a phone's back button are the
// back key), SDL_mixer sound, screenshots, links and the clipboard. Creating it installs its
// audio device, device services and text metrics, and makes the asset library require files;
// destroying it puts the headless ones back.
class SdlBackend : public Backend {
 public:
  struct Config {
    std::string title = "Lumora Mini";
    int width = 0;  // 0: the largest 16:9 window that fits the display
    int height = 0;
    bool vsync = false;
  };

  // Opens the window; null with `error` set (one line) when there is no display.
  static std::unique_ptr<SdlBackend> Create(const Config& config, std::string* error);
  ~SdlBackend() override;

  std::string Name() const override { return "sdl"; }
  bool PollEvents() override;
  void Render() override;
  double Now() override;
  void Sleep(double seconds) override;
  bool SaveScreenshot(const std::string& path) override;

  // Draws `overlay` over every frame and lets it see the events first (none: the game alone).
  void SetOverlay(std::unique_ptr<SdlOverlay> overlay);
  SDL_Window* Window() const { return window_; }
  SDL_Renderer* Renderer() const { return renderer_; }

  // Switches waiting for vertical sync.
  void SetVSync(bool on);
  // The draw list of the last frame drawn.
  const DrawList& LastDrawList() const { return list_; }
  // The renderer SDL picked ("software", "opengl", ...).
  std::string RendererName() const;
  // Number of cached text textures and text renders so far (benchmarks).
  size_t CachedTexts() const;
  uint64_t TextRenders() const;

 private:
  SdlBackend() = default;
  void HandleEvent(const SDL_Event& e);
  void Pointer(int id, int phase, float windowX, float windowY);
  void UpdateFit();
  void DrawFrame();

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<SdlText> text_;
  std::unique_ptr<SdlRenderer> draw_;
  std::unique_ptr<SdlOverlay> overlay_;
  DrawList list_;
  ScreenFit fit_;
  float pixelRatio_ = 1;  // drawable pixels per window unit (high-DPI screens)
  std::map<long long, int> fingers_;
  int nextFinger_ = 1;
  bool quit_ = false;
  double startCounter_ = 0;
};

}  // namespace engine
