#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "game/frame/InternetConnectionStatus.h"
#include "game/frame/Singleton.h"

namespace Game::Utility {

// Reachability check before actions that need the backend: a HEAD request to the probe address
// that counts any answer of the server (whatever its status) as online. Its popup path keeps a
// status, shows the lost-connection panel and offers a retry.
class InternetConnectionChecker : public Singleton<InternetConnectionChecker> {
 public:
  using Action = std::function<void()>;

  // Raised with each status set (true: connected). Shared with InternetConnectionStatus so that
  // frame services can follow it without this class.
  static inline engine::Event<bool>& OnInternetConnectionStatusChanged =
      InternetConnectionStatus::OnInternetConnectionStatusChanged;

  // Time-out of the probe, seconds.
  static constexpr double kProbeTimeoutSeconds = 5.0;

  // The lost-connection panel and its retry button.
  engine::Ptr<engine::SceneObject> internetLostPopup;
  engine::Ptr<engine::Button> retryButton;
  // Run when the connection comes back (popup path).
  Action OnInternetConnectionRestored;
  // The last status set.
  bool isConnected = true;

  // Probes the address: `actionOnSuccess` when online, `fail` when not (either may be empty). With
  // `showPopup` the status is set instead. A check still running is dropped.
  void CheckInternet(Action actionOnSuccess, Action fail, bool showPopup);
  // Stores the status, raises the event and shows or hides the panel.
  void SetStatus(bool connected);

  // The probe address: "/health" of the backend the game uses when it runs over HTTP
  // (ProbeBackendAt), else the deployment setting INTERNET_CHECK_URL.
  static std::string INTERNET_CHECK_URL();
  // Probes "/health" of the backend at `baseUrl` ("http://127.0.0.1:N"); empty goes back to the
  // deployment setting.
  static void ProbeBackendAt(const std::string& baseUrl);
  // Answers the probe address in-process (the game runs on its embedded backend, so the
  // backend is reachable whenever the game runs); false removes the answer.
  static void AnswerProbeLocally(bool answer = true);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void RunCheck(Action onSuccess, Action onFailure);
  void OnRetry();
  void OnStatusChanged(bool connected);
  uint64_t checkGeneration_ = 0;
  engine::UIEvent<>::Id retryListener_ = 0;
};

}  // namespace Game::Utility
