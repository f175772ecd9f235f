#pragma once
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"

namespace Game::UI {

// A house ad for the brand's casino website: one picture, a rotating set, or a poster shown
// once per run. A tap opens the website with the placement's campaign query; impressions and
// taps go to analytics.
class InHouseAdView : public engine::Component {
 public:
  enum class AdType : int32_t { Banner = 0, Poster = 1, Caroussel = 2 };
  enum class AdLocation : int32_t {
    Leaderboard = 0,
    Quests = 1,
    DailyReward = 2,
    DailyAds = 3,
    FacebookLinkConfirmation = 4,
    LobbyCaroussel = 5,
    LobbyBanner = 6,
    ProfileView = 7,
    Refer_EarnView = 8,
    ReferralView = 9,
    ReplenishView = 10,
  };

  engine::Ptr<engine::Canvas> adCanvas;
  engine::Ptr<engine::Image> adImage;
  engine::Ptr<engine::Button> adButton, adCloseButton;
  std::vector<std::shared_ptr<const engine::Sprite>> adSprites;
  float adTimeInterval = 5;
  AdType adType = AdType::Banner;
  AdLocation adLocation = AdLocation::LobbyBanner;
  std::string adunit_name;
  std::string adunit_Unique_name;
  std::string platform = "Android";
  // A poster has been shown in this run of the app.
  static inline bool hasSeenAd = false;
  int currentAdIndex = 0;

  // "ad_impression" with the properties of this ad's type; hosting views call it on opening.
  void TrackShowingAdEvent();
  // "ad_click" with the carousel's properties (a carousel only).
  void TrackCarouselAdClickedEvent();
  void OnAdCloseButtonClicked();

  // The address a tap opens.
  static std::string AddressOf(AdLocation location);
  // The analytics properties of an impression or a tap: by type, or the carousel rotation's.
  nlohmann::json Properties(bool carouselRotation) const;

  // The house-ad art: "lobby/house_ad_N" pictures (about 10:3) or the wide
  // "lobby/house_banner_N" strips (about 13:1).
  enum class Art { Picture, Strip };
  // A banner of the house-ad art under `parent`, reporting as `unitName` and `uniqueName`
  // (analytics name suffixes).
  static InHouseAdView* BuildBanner(engine::SceneObject* parent, engine::Vec2 at, engine::Vec2 size,
                                    AdLocation location, const std::string& unitName,
                                    const std::string& uniqueName, Art art = Art::Picture);
  // The lobby's rotating carousel.
  static InHouseAdView* BuildCarousel(engine::SceneObject* parent, engine::Vec2 at,
                                      engine::Vec2 size);

 protected:
  void OnEnable() override;
  void OnStart() override;

 private:
  engine::Routine Rotate();
  void Show(int index);
  void OnTap();
  static void Send(const std::string& event, const nlohmann::json& properties);
};

}  // namespace Game::UI
