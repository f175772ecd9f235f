#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// Short messages shown one at a time, each for its duration, in the order asked for. The UI
// draws Current(); an engine system ends each toast on real (unscaled) time, so a paused game
// still lets them go. Main thread only.
class Toast {
 public:
  struct Message {
    std::string text;
    float seconds = 0;
    uint64_t id = 0;  // counts up from 1; tells two toasts with the same text apart
  };

  // Queues `text` for `seconds`; it shows at once when no other toast is showing.
  static void Show(const std::string& text, float seconds);
  // The toast showing now, if any.
  static std::optional<Message> Current();
  // The toasts waiting behind the current one, in order.
  static std::vector<Message> Pending();
  // Drops the current and every waiting toast.
  static void Clear();
};

}  // namespace engine
