#pragma once
#include <functional>

#include "engine/backends/sdl/SdlOverlay.h"

struct SDL_Window;
struct SDL_Renderer;

namespace engine {

// Dear ImGui on the SDL window and renderer: a window of developer widgets drawn over the game.
// F12 shows and hides it; while it shows, the pointer and keys it wants do not reach the game.
class SdlImGuiOverlay : public SdlOverlay {
 public:
  // `drawWidgets` makes the ImGui calls of one frame.
  SdlImGuiOverlay(SDL_Window* window, SDL_Renderer* renderer, std::function<void()> drawWidgets,
                  bool visible);
  ~SdlImGuiOverlay() override;
  SdlImGuiOverlay(const SdlImGuiOverlay&) = delete;
  SdlImGuiOverlay& operator=(const SdlImGuiOverlay&) = delete;

  bool HandleEvent(const SDL_Event& e) override;
  void Draw() override;

  bool Visible() const { return visible_; }
  void SetVisible(bool visible) { visible_ = visible; }

 private:
  SDL_Window* window_;
  SDL_Renderer* renderer_;
  std::function<void()> drawWidgets_;
  bool visible_;
};

}  // namespace engine
