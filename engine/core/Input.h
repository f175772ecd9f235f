#pragma once
#include <vector>

#include "engine/core/Vec2.h"

namespace engine {

enum class Key {
  Unknown, Escape, Space, Enter, Backspace, Tab, Left, Right, Up, Down,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Count
};

enum class PointerPhase { Down, Move, Up };

// One pointer (mouse or finger) event, in design-space coordinates.
struct PointerEvent {
  PointerPhase phase = PointerPhase::Down;
  Vec2 position;
  int pointerId = 0;
};

// Input of the current frame. Backends feed it before the frame; game code reads it.
class Input {
 public:
  // Held down now.
  static bool GetKey(Key key);
  // Went down in this frame.
  static bool GetKeyDown(Key key);
  // Went up in this frame.
  static bool GetKeyUp(Key key);
  // The back key (Escape, or a phone's back button) went down in this frame.
  static bool BackPressed() { return GetKeyDown(Key::Escape); }
  // Last known pointer position and whether it is pressed.
  static Vec2 PointerPosition();
  static bool PointerHeld();
  // Pointer events of this frame, in order.
  static const std::vector<PointerEvent>& PointerEvents();

  // Feeding, for backends and tests.
  static void FeedKey(Key key, bool down);
  static void FeedPointer(PointerEvent event);
  // Clears this frame's edges and events; the engine calls it after each frame.
  static void EndFrame();
  static void Reset();
};

}  // namespace engine
