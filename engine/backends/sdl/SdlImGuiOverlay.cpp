/*
 * Feeds SDL events to Dear ImGui and draws its widgets through the game's own renderer. Events
 * decide visibility and what the game may see, while Draw runs one complete ImGui frame after the
 * game's. Both work on the one global ImGui context that the constructor creates and the
 * destructor destroys.
 */
#include "engine/backends/sdl/SdlImGuiOverlay.h"

#include <SDL.h>
#include <backends/imgui_impl_sdl.h>
#include <backends/imgui_impl_sdlrenderer.h>
#include <imgui.h>

#include <algorithm>

namespace engine {

SdlImGuiOverlay::SdlImGuiOverlay(SDL_Window* window, SDL_Renderer* renderer,
                                 std::function<void()> drawWidgets, bool visible)
    : window_(window),
      renderer_(renderer),
      drawWidgets_(std::move(drawWidgets)),
      visible_(visible) {
  IMGUI_CHECKVERSION();
  // The context must exist before the style and the two SDL bindings are set up, and the
  // destructor shuts those bindings down before destroying it.
  ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // the panel opens where it is placed, no file beside the game
  ImGui::StyleColorsDark();
  ImGui_ImplSDL2_InitForSDLRenderer(window);
  ImGui_ImplSDLRenderer_Init(renderer);
}

SdlImGuiOverlay::~SdlImGuiOverlay() {
  ImGui_ImplSDLRenderer_Shutdown();
  ImGui_ImplSDL2_Shutdown();
  ImGui::DestroyContext();
}

bool SdlImGuiOverlay::HandleEvent(const SDL_Event& e) {
  if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F12) {
    // Ignoring auto-repeat keeps a held F12 from flickering the panel. Both press and release are
    // taken even while hidden.
    if (!e.key.repeat) visible_ = !visible_;
    return true;
  }
  if (e.type == SDL_KEYUP && e.key.keysym.sym == SDLK_F12) return true;
  if (!visible_) return false;
  ImGui_ImplSDL2_ProcessEvent(&e);
  const ImGuiIO& io = ImGui::GetIO();
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION:
    case SDL_MOUSEWHEEL:
      // ImGui works out these flags in NewFrame, so the answer reflects the last frame drawn.
      return io.WantCaptureMouse;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    case SDL_TEXTINPUT:
      return io.WantCaptureKeyboard;
    default:
      return false;
  }
}

void SdlImGuiOverlay::Draw() {
  if (!visible_) return;
  // Legible on a 1080p window, and the whole panel still fits a 720p one.
  int width = 0, height = 0;
  SDL_GetWindowSize(window_, &width, &height);
  // A height of 1080 gives a scale of 1.35; 720 would give 0.9 and is raised to 1, and from 1600
  // up it stays at 2.
  ImGui::GetIO().FontGlobalScale = std::clamp(static_cast<float>(height) / 800.0f, 1.0f, 2.0f);
  ImGui_ImplSDLRenderer_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  ImGui::NewFrame();
  // Widget calls are valid only between NewFrame and Render.
  if (drawWidgets_) drawWidgets_();
  ImGui::Render();
  // Clears any clip rectangle left by the game's masks, so it cannot cut into the panel.
  SDL_RenderSetClipRect(renderer_, nullptr);
  ImGui_ImplSDLRenderer_RenderDrawData(ImGui::GetDrawData());
}

}  // namespace engine
