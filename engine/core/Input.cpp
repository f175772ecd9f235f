/*
 * Keeps one process-wide snapshot of keys and pointer that the Feed calls write and the getters
 * read. Held state carries over from frame to frame, while key edges and pointer events pile up
 * until EndFrame clears them, so input must be fed before the frame that should see it.
 */
#include "engine/core/Input.h"

#include <array>

namespace engine {
namespace {
struct State {
  std::array<bool, static_cast<size_t>(Key::Count)> held{};
  std::array<bool, static_cast<size_t>(Key::Count)> down{};
  std::array<bool, static_cast<size_t>(Key::Count)> up{};
  Vec2 pointer;
  bool pointerHeld = false;
  std::vector<PointerEvent> events;
};
State g_state;
size_t Index(Key k) { return static_cast<size_t>(k); }
}  // namespace

bool Input::GetKey(Key key) { return g_state.held[Index(key)]; }
bool Input::GetKeyDown(Key key) { return g_state.down[Index(key)]; }
bool Input::GetKeyUp(Key key) { return g_state.up[Index(key)]; }
Vec2 Input::PointerPosition() { return g_state.pointer; }
bool Input::PointerHeld() { return g_state.pointerHeld; }
const std::vector<PointerEvent>& Input::PointerEvents() { return g_state.events; }

void Input::FeedKey(Key key, bool down) {
  if (key == Key::Unknown || key == Key::Count) return;
  const size_t i = Index(key);
  // An edge needs a change of held state, so repeated downs of a held key set nothing. A press and
  // release fed before the same frame leave both down and up set, with held false.
  if (down && !g_state.held[i]) g_state.down[i] = true;
  if (!down && g_state.held[i]) g_state.up[i] = true;
  g_state.held[i] = down;
}

void Input::FeedPointer(PointerEvent event) {
  g_state.pointer = event.position;
  if (event.phase == PointerPhase::Down) g_state.pointerHeld = true;
  if (event.phase == PointerPhase::Up) g_state.pointerHeld = false;
  g_state.events.push_back(event);
}

void Input::EndFrame() {
  g_state.down.fill(false);
  g_state.up.fill(false);
  g_state.events.clear();
}

void Input::Reset() { g_state = State{}; }

}  // namespace engine
