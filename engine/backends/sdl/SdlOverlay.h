#pragma once

union SDL_Event;

namespace engine {

// Something drawn over the game in the SDL window (a developer tool): it sees each event first
// and draws after the game's frame, into screenshots as well.
class SdlOverlay {
 public:
  virtual ~SdlOverlay() = default;
  // True when the event is the overlay's and the game must not see it.
  virtual bool HandleEvent(const SDL_Event& e) = 0;
  // Draws over the finished game frame (before it is shown).
  virtual void Draw() = 0;
};

}  // namespace engine
