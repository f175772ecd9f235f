/*
 * Runs the game on SDL2, turning window, key, mouse and touch events into engine input and each
 * frame's draw list into pixels. Create builds things in dependency order (SDL, window, renderer,
 * text, drawing), then hands pointers to itself and its parts to engine-wide services, which the
 * destructor withdraws before tearing down in reverse. PollEvents passes events through the
 * overlay to HandleEvent, which sends mouse and finger input on through Pointer. UpdateFit keeps
 * the pixel ratio and letterbox fit that both Pointer and DrawFrame rely on, so it has to run
 * after every size change. Render and SaveScreenshot share DrawFrame.
 */
#include "engine/backends/sdl/SdlBackend.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "engine/audio/Audio.h"
#include "engine/backends/sdl/SdlAudioDevice.h"
#include "engine/backends/sdl/SdlOverlay.h"
#include "engine/backends/sdl/SdlPlatformServices.h"
#include "engine/backends/sdl/SdlRenderer.h"
#include "engine/backends/sdl/SdlText.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/PointerHandler.h"
#include "engine/core/Screen.h"
#include "engine/platform/Platform.h"
#include "engine/platform/WindowSize.h"
#include "engine/ui/AppLoop.h"
#include "engine/ui/Assets.h"
#include "engine/ui/UIPointerRouter.h"

namespace engine {
namespace {

// Letters, digits and function keys are mapped by offset, so Key must keep each of these runs
// contiguous and in SDL's order: SDLK_c is 2 past SDLK_a and becomes Key::A + 2. Keys without a
// mapping become Key::Unknown and are still fed to Input.
Key MapKey(SDL_Keycode k) {
  if (k >= SDLK_a && k <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (k - SDLK_a));
  if (k >= SDLK_0 && k <= SDLK_9)
    return static_cast<Key>(static_cast<int>(Key::Num0) + (k - SDLK_0));
  if (k >= SDLK_F1 && k <= SDLK_F12)
    return static_cast<Key>(static_cast<int>(Key::F1) + (k - SDLK_F1));
  switch (k) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:  // a phone's back button
      return Key::Escape;
    case SDLK_SPACE:
      return Key::Space;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return Key::Enter;
    case SDLK_BACKSPACE:
      return Key::Backspace;
    case SDLK_TAB:
      return Key::Tab;
    case SDLK_LEFT:
      return Key::Left;
    case SDLK_RIGHT:
      return Key::Right;
    case SDLK_UP:
      return Key::Up;
    case SDLK_DOWN:
      return Key::Down;
    default:
      return Key::Unknown;
  }
}

}  // namespace

std::unique_ptr<SdlBackend> SdlBackend::Create(const Config& config, std::string* error) {
  auto fail = [&](const std::string& what) -> std::unique_ptr<SdlBackend> {
    if (error) *error = what;
    return nullptr;
  };
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");  // touches come as touches, mice as mice
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  // SDL's software renderer would otherwise present through an OpenGL texture; the window's own
  // framebuffer is the cheap way when drawing in software anyway.
  if (const char* r = std::getenv("SDL_RENDER_DRIVER"); r && std::string(r) == "software")
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  const char* forced = std::getenv("SDL_VIDEODRIVER");
  // A variable that is set but empty counts as no choice, so the display checks below still apply.
  const bool chosen = forced && *forced;
#if defined(__linux__) && !defined(__ANDROID__)
  // Without these a desktop has no display; asking SDL anyway only adds library noise.
  if (!chosen && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
    return fail("no display available (neither DISPLAY nor WAYLAND_DISPLAY is set)");
#endif
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
    return fail(std::string("no display available (") + SDL_GetError() + ")");
  // SDL falls back to drivers that show nothing; count them only when asked for by name.
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if (!chosen && (driver == "offscreen" || driver == "dummy")) {
    // No SdlBackend exists yet whose destructor would shut SDL down, so it is done by hand here.
    // Later failures return while b is alive, and its destructor cleans up.
    SDL_Quit();
    return fail("no display available (SDL found only the " + driver + " driver)");
  }
  IMG_Init(IMG_INIT_PNG);
  std::unique_ptr<SdlBackend> b(new SdlBackend());
  int w = config.width, h = config.height;
  // One missing dimension is enough to replace both: a width of 800 with height 0 ignores the 800.
  const bool fitDisplay = w <= 0 || h <= 0;
  // These bounds stand in when the display query fails, since its result is not checked.
  SDL_Rect usable{0, 0, 1280, 720};
  if (fitDisplay) {
    SDL_GetDisplayUsableBounds(0, &usable);
    const WindowSize fit = WindowSize::LargestSixteenByNine(usable.w, usable.h);
    w = fit.width;
    h = fit.height;
  }
  b->window_ =
      SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                       SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!b->window_) return fail(std::string("cannot open a window (") + SDL_GetError() + ")");
  if (fitDisplay) {
    // The title bar and borders are known only once the window exists; leave room for them.
    int top = 0, left = 0, bottom = 0, right = 0;
    // With usable bounds and a window both 1280×720, a 30-unit title bar makes 750 > 720, so the
    // size is fitted again into 1280×690 and the window centred anew.
    if (SDL_GetWindowBordersSize(b->window_, &top, &left, &bottom, &right) == 0 &&
        (w + left + right > usable.w || h + top + bottom > usable.h)) {
      const WindowSize fit =
          WindowSize::LargestSixteenByNine(usable.w - left - right, usable.h - top - bottom);
      w = fit.width;
      h = fit.height;
      SDL_SetWindowSize(b->window_, w, h);
      SDL_SetWindowPosition(b->window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    }
  }
  b->renderer_ = SDL_CreateRenderer(b->window_, -1, config.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
  if (!b->renderer_) return fail(std::string("cannot draw (") + SDL_GetError() + ")");
  // A failure to set up text arrives as an exception; it is turned into the same null-and-error
  // result as the others, so callers need only one check.
  try {
    b->text_ = std::make_unique<SdlText>(b->renderer_, SdlText::DefaultFontDir());
  } catch (const std::exception& ex) {
    return fail(ex.what());
  }
  b->draw_ = std::make_unique<SdlRenderer>(b->renderer_, *b->text_);
  // Now() counts from this moment, so the backend's clock starts near zero.
  b->startCounter_ = static_cast<double>(SDL_GetPerformanceCounter());
  b->UpdateFit();

  std::string audioError;
  // Sound is optional, unlike the display: failing to open it only logs a warning and leaves the
  // current audio device in place.
  if (auto device = SdlAudioDevice::Open(&audioError)) {
    Audio::SetDevice(std::move(device));
  } else {
    Log::Warning("audio: no sound device (" + audioError + "), playing silently");
  }
  Platform::SetServices(std::make_unique<SdlPlatformServices>(b->window_, *b));
  TextMetrics::Install(b->text_.get());
  Assets::SetFilesRequired(true);
  UIPointerRouter::InstallDefault();
  SdlBackend* raw = b.get();
  // The switch captures a raw pointer, so it must not outlive this backend; the destructor
  // replaces it with an empty one before anything else.
  AppLoop::SetVSyncSwitch([raw](bool on) { raw->SetVSync(on); });
  AppLoop::SetVSync(config.vsync);
  Log::Info("sdl: " + driver + " video, " + b->RendererName() + " renderer, " + std::to_string(w) +
            "x" + std::to_string(h) + " window");
  return b;
}

// The order matters. Engine-wide hooks go first, so nothing can reach the text or window objects
// while they die. Then go the objects that use the renderer, then the renderer, its window, and
// last the libraries. Members may still be null when Create failed halfway, hence the checks.
SdlBackend::~SdlBackend() {
  AppLoop::SetVSyncSwitch({});
  TextMetrics::Install(nullptr);
  Assets::SetFilesRequired(false);
  Platform::SetServices(nullptr);
  Audio::SetDevice(nullptr);
  overlay_.reset();  // it holds the renderer
  draw_.reset();
  text_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  IMG_Quit();
  SDL_Quit();
}

std::string SdlBackend::RendererName() const {
  SDL_RendererInfo info{};
  if (renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0) return info.name;
  return "?";
}

size_t SdlBackend::CachedTexts() const {
  return text_ ? text_->CachedCount() : 0;
}
uint64_t SdlBackend::TextRenders() const {
  return text_ ? text_->RenderCount() : 0;
}

void SdlBackend::SetVSync(bool on) {
  SDL_RenderSetVSync(renderer_, on ? 1 : 0);
}

void SdlBackend::UpdateFit() {
  int pw = 0, ph = 0, ww = 0, wh = 0;
  SDL_GetRendererOutputSize(renderer_, &pw, &ph);
  SDL_GetWindowSize(window_, &ww, &wh);
  // Mouse positions arrive in window units but drawing is in pixels. A window 1280 units wide with
  // 2560 drawable pixels gives a ratio of 2; a zero width falls back to 1 instead of dividing by
  // zero.
  pixelRatio_ = ww > 0 ? static_cast<float>(pw) / ww : 1.f;
  fit_ = ScreenFit::For(pw, ph);
  Screen::SetSize(pw, ph);
}

double SdlBackend::Now() {
  const double ticks = static_cast<double>(SDL_GetPerformanceCounter()) - startCounter_;
  // Ticks divided by ticks per second: 25,000,000 ticks at 10,000,000 a second give 2.5 seconds.
  return ticks / static_cast<double>(SDL_GetPerformanceFrequency());
}

void SdlBackend::Sleep(double seconds) {
  if (seconds > 0) std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

// Takes window units and scales them to pixels before fit_ maps them to design space. The phase is
// 0 for down, 1 for move and 2 for up, cast straight to PointerPhase, so that enum's values must
// match. Input gets the event even when no router is installed.
void SdlBackend::Pointer(int id, int phase, float windowX, float windowY) {
  PointerEvent e;
  e.phase = static_cast<PointerPhase>(phase);
  e.position = fit_.ToDesign({windowX * pixelRatio_, windowY * pixelRatio_});
  e.pointerId = id;
  Input::FeedPointer(e);
  if (auto* router = PointerRouter::Installed()) router->Dispatch(e);
}

void SdlBackend::HandleEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
      quit_ = true;
      break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          UpdateFit();
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          Engine::SetFocused(true);
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          Engine::SetFocused(false);
          break;
        default:
          break;
      }
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      Engine::SetPaused(true);
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      Engine::SetPaused(false);
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // Auto-repeat is dropped, so a held key gives one press and one release.
      if (!e.key.repeat) Input::FeedKey(MapKey(e.key.keysym.sym), e.type == SDL_KEYDOWN);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // SDL can also report a touch as a mouse event; skipping those keeps one touch from arriving
      // twice, here and as a finger event.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      Pointer(0, e.type == SDL_MOUSEBUTTONDOWN ? 0 : 2, static_cast<float>(e.button.x),
              static_cast<float>(e.button.y));
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      // Moves are sent whether or not a button is held, so a hovering mouse produces them too.
      Pointer(0, 1, static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
      break;
    case SDL_MOUSEWHEEL:
      if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
      if (auto* router = dynamic_cast<UIPointerRouter*>(PointerRouter::Installed())) {
        int mx = 0, my = 0;
        // The cursor position is asked for separately, in window units, and so needs the same
        // scaling as in Pointer.
        SDL_GetMouseState(&mx, &my);
        // The sign is flipped and one wheel notch is 90: a preciseY of 1 scrolls by -90, and a
        // half step from a smooth wheel by -45.
        router->DispatchScroll(fit_.ToDesign({mx * pixelRatio_, my * pixelRatio_}),
                               -e.wheel.preciseY * 90.f);
      }
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      int ww = 0, wh = 0;
      SDL_GetWindowSize(window_, &ww, &wh);
      auto it = fingers_.find(static_cast<long long>(e.tfinger.fingerId));
      if (it == fingers_.end()) {
        // A move or release of a finger whose press was not seen here is ignored, so no pointer
        // starts in the middle of a gesture.
        if (e.type != SDL_FINGERDOWN) break;
        // SDL's finger ids can be large, so each press gets a small id of its own. Counting starts
        // at 1, which keeps fingers apart from the mouse's 0.
        it = fingers_.emplace(static_cast<long long>(e.tfinger.fingerId), nextFinger_++).first;
      }
      const int phase = e.type == SDL_FINGERDOWN ? 0 : e.type == SDL_FINGERMOTION ? 1 : 2;
      // Finger positions come as fractions of the window, so 0.5 across a window 1280 wide is 640.
      // The id is erased only after the release has been delivered under it.
      Pointer(it->second, phase, e.tfinger.x * ww, e.tfinger.y * wh);
      if (e.type == SDL_FINGERUP) fingers_.erase(it);
      break;
    }
    default:
      break;
  }
}

bool SdlBackend::PollEvents() {
  SDL_Event e;
  // The queue is drained even after a quit event. quit_ is never cleared, so every later call
  // returns false as well.
  while (SDL_PollEvent(&e)) {
    // The overlay sees quit and window events too, but never keeps them from the game.
    const bool taken = overlay_ && overlay_->HandleEvent(e);
    if (!taken || e.type == SDL_QUIT || e.type == SDL_WINDOWEVENT) HandleEvent(e);
  }
  return !quit_;
}

void SdlBackend::DrawFrame() {
  list_.Build();
  draw_->Draw(list_, fit_);
  if (overlay_) overlay_->Draw();
}

void SdlBackend::SetOverlay(std::unique_ptr<SdlOverlay> overlay) { overlay_ = std::move(overlay); }

void SdlBackend::Render() {
  DrawFrame();
  SDL_RenderPresent(renderer_);
  text_->EndFrame();
}

bool SdlBackend::SaveScreenshot(const std::string& path) {
  // The frame is drawn afresh because the back buffer's contents are not dependable once
  // presented; the pixels must be read before the present below.
  DrawFrame();
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  // Sized in drawable pixels, not window units, so a high-DPI shot keeps its full resolution.
  SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  bool ok = shot && SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels,
                                         shot->pitch) == 0;
  if (ok) {
    std::error_code ec;
    const auto parent = std::filesystem::path(path).parent_path();
    // The error code overload keeps a failed folder creation from throwing; saving the PNG then
    // fails and is logged.
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    ok = IMG_SavePNG(shot, path.c_str()) == 0;
  }
  if (!ok) Log::Error("screenshot " + path + " failed: " + SDL_GetError());
  if (shot) SDL_FreeSurface(shot);
  SDL_RenderPresent(renderer_);
  return ok;
}

}  // namespace engine
