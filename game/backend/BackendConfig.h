#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "game/backend/IBackendTransport.h"

namespace Game::Networking::PlayFab {

// Which backend the game talks to. The default is the service embedded in the game over
// "backend.db" in the data folder; SetUrl (the app's --backend flag) switches to the HTTP API of
// a running lumora-backend. Read when PlayFabManager is created.
class BackendConfig {
 public:
  // Uses the HTTP API at `url` from now on: "http://127.0.0.1:N" (plain http only to the loopback
  // interface, as the session ticket travels with every request) or any "https://host[:port]".
  // An empty url goes back to the embedded service. False, with an error line and nothing
  // changed, for any other address.
  static bool SetUrl(const std::string& url);
  // The HTTP API address, or empty for the embedded service.
  static std::string Url();
  // The embedded service's store: "backend.db" in the data folder.
  static std::filesystem::path EmbeddedDbPath();

  using TransportFactory = std::function<std::unique_ptr<IBackendTransport>()>;
  // Makes transports with `factory` instead (tests); empty restores the default.
  static void SetTransportFactory(TransportFactory factory);
  // A new transport: the factory's, else HTTP when a URL is set, else the embedded service.
  static std::unique_ptr<IBackendTransport> CreateTransport();

  // Whether `url` is an address SetUrl accepts.
  static bool IsAcceptedUrl(const std::string& url);
};

}  // namespace Game::Networking::PlayFab
