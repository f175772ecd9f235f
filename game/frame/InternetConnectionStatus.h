#pragma once
#include "engine/core/Event.h"

namespace Game::Utility {

// The connectivity status that InternetConnectionChecker reports. It lives apart from the
// checker, which needs HTTP and the UI, so that frame services can follow it; the checker
// raises this event as its OnInternetConnectionStatusChanged.
struct InternetConnectionStatus {
  // Raised with the new status (true: connected) each time the checker sets it.
  static inline engine::Event<bool> OnInternetConnectionStatusChanged;
};

}  // namespace Game::Utility
