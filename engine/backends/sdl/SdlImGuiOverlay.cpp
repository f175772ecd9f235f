#include "engine/backends/sdl/SdlImGuiOverlay.h"

#include <SDL.h>
#include <backends/imgui_impl_sdl.h>
#include <backends/imgui_impl_sdlrenderer.h>
#include <imgui.h>

namespace engine {

SdlImGuiOverlay::SdlImGuiOverlay(SDL_Window* window, SDL_Renderer* renderer,
                                 std::function<void()> drawWidgets, bool visible)
    : renderer_(renderer), drawWidgets_(std::move(drawWidgets)), visible_(visible) {
  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;    // the panel opens where it is placed, no file beside the game
  io.FontGlobalScale = 1.35f;  // legible on a 1080p window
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
  ImGui_ImplSDLRenderer_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  ImGui::NewFrame();
  if (drawWidgets_) drawWidgets_();
  ImGui::Render();
  SDL_RenderSetClipRect(renderer_, nullptr);
  ImGui_ImplSDLRenderer_RenderDrawData(ImGui::GetDrawData());
}

}  // namespace engine
