#pragma once
#include <string>

namespace engine {

// What a platform backend provides to the app loop. The headless backend implements every call
// without a window; the SDL backend opens one.
class Backend {
 public:
  virtual ~Backend() = default;

  // Short name for logs ("headless", "sdl").
  virtual std::string Name() const = 0;
  // Reads pending window and input events into Input; false once the user closed the app.
  virtual bool PollEvents() = 0;
  // Draws the current scene tree.
  virtual void Render() = 0;
  // Monotonic seconds since an arbitrary start.
  virtual double Now() = 0;
  // Blocks the calling thread for about `seconds` (frame pacing).
  virtual void Sleep(double seconds) = 0;
  // Saves what was last drawn as a PNG; false when it cannot.
  virtual bool SaveScreenshot(const std::string& path) = 0;
};

}  // namespace engine
