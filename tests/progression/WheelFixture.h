#pragma once
#include <chrono>
#include <string>
#include <vector>

#include "engine/core/WallClock.h"
#include "engine/ui/Assets.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIPointerRouter.h"
#include "game/progression/SpinTheWheelView.h"
#include "game/services/AnalyticsManager.h"
#include "game/ui/ViewHandler.h"
#include "tests/backend_client/AccountFixture.h"

namespace lumora::test {

using Game::Modules::SpinWheel::SpinTheWheelView;

// Seconds since the epoch of a UTC calendar time.
inline engine::WallClock::TimePoint Utc(int year, int month, int day, int hour, int minute = 0,
                                        int second = 0) {
  using namespace std::chrono;
  return sys_days{std::chrono::year{year} / month / day} + hours{hour} + minutes{minute} +
         seconds{second};
}

// The account managers with a signed-in guest, the view registry, analytics and a canvas for
// the progression screens; the wall clock frozen at a Monday 10:00 UTC.
class ProgressionScreenFixture : public AccountFixture {
 protected:
  void SetUp() override {
    AccountFixture::SetUp();
    engine::Assets::SetFilesRequired(false);
    engine::PointerRouter::Install(&engine::UIPointerRouter::Instance());
    analytics_ = Game::Managers::AnalyticsManager::OnEventTracked.Add(
        [this](const std::string& e) { events_.push_back(e); });
  }

  // Starts the app with a canvas, the registry and analytics; the clock stands at `now`.
  void StartScreens(engine::WallClock::TimePoint now) {
    engine::WallClock::Freeze(now);
    StartApp();
    managers_->AddComponent<Game::UI::ViewHandler>();
    managers_->AddComponent<Game::Managers::AnalyticsManager>();
    canvas_ = engine::SceneObject::Create("Canvas");
    canvas_->AddComponent<engine::Canvas>();
  }
  // The same data folder in a new run, the clock at `now`.
  void RestartScreens(engine::WallClock::TimePoint now) {
    engine::Engine::Reset();
    engine::Preferences::Reload();
    journal_->sent.clear();
    StartScreens(now);
  }
  int64_t Balance() const { return UserDataManager::Instance()->LocalUserData()->savedProgress.gc; }
  int CountEvents(const std::string& prefix) const {
    int n = 0;
    for (const auto& e : events_) n += e.rfind(prefix, 0) == 0;
    return n;
  }

  engine::SceneObject* canvas_ = nullptr;
  std::vector<std::string> events_;
  engine::Event<const std::string&>::Subscription analytics_;
};

}  // namespace lumora::test
