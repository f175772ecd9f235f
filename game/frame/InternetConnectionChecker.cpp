/*
 * Decides whether the game is online by sending a HEAD request to one probe address and treating
 * any reply as success. Every check goes through RunCheck, which hands the result either to the
 * caller's callbacks or to SetStatus. SetStatus raises the shared event, and this component
 * listens to that event itself to update the panel, so the popup reacts only while the component
 * is enabled.
 */
#include "game/frame/InternetConnectionChecker.h"

#include "engine/platform/Http.h"
#include "game/frame/constants/DeploymentSettings.h"

namespace Game::Utility {

namespace {
// Set while the game talks to a backend over HTTP: reachability means that backend answers.
std::string backendProbeUrl;
}  // namespace

std::string InternetConnectionChecker::INTERNET_CHECK_URL() {
  if (!backendProbeUrl.empty()) return backendProbeUrl;
  return GlobalConstants::DeploymentSettings::Get("INTERNET_CHECK_URL");
}

void InternetConnectionChecker::ProbeBackendAt(const std::string& baseUrl) {
  if (baseUrl.empty()) {
    backendProbeUrl.clear();
    return;
  }
  // Either form of base address gives the same probe: "host" and "host/" both become
  // "host/health".
  backendProbeUrl = baseUrl.back() == '/' ? baseUrl + "health" : baseUrl + "/health";
}

// The address is worked out at call time, so remove the answer while the same probe address is in
// effect as when it was installed.
void InternetConnectionChecker::AnswerProbeLocally(bool answer) {
  if (answer)
    engine::Http::SetLocalResponder(INTERNET_CHECK_URL(), [](const std::string&) { return 200; });
  else
    engine::Http::SetLocalResponder(INTERNET_CHECK_URL(), nullptr);
}

void InternetConnectionChecker::OnEnable() {
  OnInternetConnectionStatusChanged.Add(this, &InternetConnectionChecker::OnStatusChanged);
  if (auto* retry = retryButton.Get())
    retryListener_ = retry->OnClick().AddListener([this] { OnRetry(); });
}

void InternetConnectionChecker::OnDisable() {
  OnInternetConnectionStatusChanged.Remove(this, &InternetConnectionChecker::OnStatusChanged);
  if (auto* retry = retryButton.Get()) retry->OnClick().RemoveListener(retryListener_);
  ++checkGeneration_;  // an answer arriving later is dropped
}

void InternetConnectionChecker::CheckInternet(Action actionOnSuccess, Action fail, bool showPopup) {
  if (actionOnSuccess) OnInternetConnectionRestored = actionOnSuccess;
  if (!showPopup) {
    RunCheck(std::move(actionOnSuccess), std::move(fail));
    return;
  }
  RunCheck([this] { SetStatus(true); }, [this] { SetStatus(false); });
}

void InternetConnectionChecker::RunCheck(Action onSuccess, Action onFailure) {
  // Each check takes a new number and its reply must still match it: if check 2 starts while check
  // 1 is pending, reply 1 finds 2 stored and runs neither callback.
  const uint64_t generation = ++checkGeneration_;  // stops the check still running
  engine::Ptr<InternetConnectionChecker> self = this;
  engine::Http::Head(INTERNET_CHECK_URL(), kProbeTimeoutSeconds,
                     [self, generation, onSuccess = std::move(onSuccess),
                      onFailure = std::move(onFailure)](int statusCode) {
                       // Testing self first also protects the callbacks that capture a plain this.
                       if (!self || self->checkGeneration_ != generation) return;
                       // Only 0 counts as offline; a 404 or 500 still proves that a server
                       // answered.
                       if (statusCode != 0) {
                         if (onSuccess) onSuccess();
                       } else if (onFailure) {
                         onFailure();
                       }
                     });
}

void InternetConnectionChecker::SetStatus(bool connected) {
  // Stored before the event is raised, so listeners that read isConnected see the new value.
  isConnected = connected;
  OnInternetConnectionStatusChanged.Raise(connected);
}

void InternetConnectionChecker::OnStatusChanged(bool connected) {
  if (!connected) {
    if (auto* retry = retryButton.Get()) retry->SetInteractable(true);
    OnInternetConnectionRestored = nullptr;
    if (auto* panel = internetLostPopup.Get()) panel->SetActive(true);
    return;
  }
  if (auto* panel = internetLostPopup.Get()) panel->SetActive(false);
  if (OnInternetConnectionRestored) OnInternetConnectionRestored();
}

void InternetConnectionChecker::OnRetry() {
  if (auto* retry = retryButton.Get()) retry->SetInteractable(false);
  RunCheck([this] { SetStatus(true); }, [this] { SetStatus(false); });
}

}  // namespace Game::Utility
