/*
 * Runs the house ads: it picks or rotates the picture, reports impressions and taps, and opens the
 * placement's web address on a tap. OnEnable chooses the behaviour from adType and the number of
 * sprites, so both must be set before the object becomes active; the builders at the end keep to
 * that order. currentAdIndex ties the picture on screen to the unit name reported for it.
 */
#include "game/services/InHouseAdView.h"

#include "engine/core/Random.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Assets.h"
#include "engine/ui/RectTransform.h"
#include "game/frame/constants/Constants.h"
#include "game/services/AnalyticsManager.h"

namespace Game::UI {

using GlobalConstants::Constants;

// The switch has no default label, so a compiler can warn when a new placement lacks a case. A
// value outside the enumeration ends up at the plain website address.
std::string InHouseAdView::AddressOf(AdLocation location) {
  switch (location) {
    case AdLocation::Leaderboard:
      return Constants::IN_HOUSE_LEADERBOARD_BANNER_AD_URL();
    case AdLocation::Quests:
      return Constants::IN_HOUSE_QUESTS_BANNER_AD_URL();
    case AdLocation::DailyReward:
      return Constants::IN_HOUSE_DAILY_REWARD_BANNER_AD_URL();
    case AdLocation::DailyAds:
      return Constants::IN_HOUSE_DAILY_ADS_BANNER_AD_URL();
    case AdLocation::FacebookLinkConfirmation:
      return Constants::IN_HOUSE_FACEBOOK_LINK_BANNER_AD_URL();
    case AdLocation::LobbyCaroussel:
      return Constants::IN_HOUSE_CAROUSSEL_AD_URL();
    case AdLocation::LobbyBanner:
      return Constants::IN_HOUSE_LOBBY_BANNER_AD_URL();
    case AdLocation::ProfileView:
      return Constants::IN_HOUSE_PROFILE_BANNER_AD_URL();
    case AdLocation::Refer_EarnView:
      return Constants::IN_HOUSE_REFER_EARN_BANNER_AD_URL();
    case AdLocation::ReferralView:
      return Constants::IN_HOUSE_REFERRAL_BANNER_AD_URL();
    case AdLocation::ReplenishView:
      return Constants::IN_HOUSE_REPLENISH_BANNER_AD_URL();
  }
  return Constants::LUMORA_WEBSITE_URL();
}

// Builds the properties from the current state, so call it after Show has set currentAdIndex. With
// `carouselRotation` the adType is not consulted and the unit name carries the picture's number.
nlohmann::json InHouseAdView::Properties(bool carouselRotation) const {
  nlohmann::json p;
  if (carouselRotation) {
    // Numbers in reports start at 1: platform "Android" with index 0 gives
    // "Android_BannerAd_LumoraMini_Caroussel_1".
    p["adunit_name"] =
        platform + "_BannerAd_LumoraMini_Caroussel_" + std::to_string(currentAdIndex + 1);
    p["adunit_size"] = "338x750";
    p["adunit_viewbility"] = "0.75";
    p["adunit_creative_name"] = "LUMini_ACQ_" + platform + "_BannerAd_HTML_HouseAd_Caroussel";
    return p;
  }
  switch (adType) {
    case AdType::Banner:
      // The name is joined straight onto the platform, so adunit_name must bring its own leading
      // underscore, as the one set in BuildCarousel does. adunit_Unique_name needs none, because
      // the text before it ends in one.
      p["adunit_name"] = platform + adunit_name;
      p["adunit_size"] = "1170x80";
      p["adunit_viewbility"] = "0.75";
      p["adunit_creative_name"] =
          "LUMini_" + platform + "_BannerAd_Display_HouseAd_" + adunit_Unique_name;
      break;
    case AdType::Poster:
      p["adunit_name"] = platform + adunit_name + std::to_string(currentAdIndex + 1);
      p["adunit_size"] = "910x682";
      p["adunit_viewbility"] = "0.75";
      p["adunit_creative_name"] = "LUMini_ACQ_" + platform + "_Interstitial_Display_HouseAd_Lobby";
      break;
    case AdType::Caroussel:
      // The general path of a carousel names no creative.
      p["adunit_name"] = platform + adunit_name;
      p["adunit_size"] = "910x682";
      p["adunit_viewbility"] = "0.75";
      break;
  }
  return p;
}

void InHouseAdView::Send(const std::string& event, const nlohmann::json& properties) {
  // Without an analytics manager the event is dropped and the ad carries on as usual.
  if (auto* analytics = Managers::AnalyticsManager::Instance())
    analytics->TrackAdEvent(event, properties);
}

void InHouseAdView::TrackShowingAdEvent() {
  // For a carousel this gives the unit name without a picture number; the numbered impressions
  // come from Rotate.
  Send("ad_impression", Properties(false));
}

void InHouseAdView::TrackCarouselAdClickedEvent() {
  if (adType == AdType::Caroussel) Send("ad_click", Properties(true));
}

void InHouseAdView::OnAdCloseButtonClicked() {
  // In a view made by the builders the canvas sits on the view's own object, so closing switches
  // the whole ad off.
  if (adCanvas) adCanvas->Owner()->SetActive(false);
}

void InHouseAdView::OnStart() {
  if (adButton) adButton->OnClick().AddListener([this] { OnTap(); });
  if (adCloseButton) adCloseButton->OnClick().AddListener([this] { OnAdCloseButtonClicked(); });
}

void InHouseAdView::OnEnable() {
  // Rotation needs at least two pictures. A banner or carousel with one keeps the picture its
  // image already has and starts no routine.
  if ((adType == AdType::Banner || adType == AdType::Caroussel) && adSprites.size() > 1) {
    StartRoutine(Rotate());
    return;
  }
  if (adType == AdType::Poster && !hasSeenAd && !adSprites.empty()) {
    Show(engine::Random::Range(0, static_cast<int>(adSprites.size())));
    // The flag is static, so the first poster shown uses up the turn of every other poster in this
    // run.
    hasSeenAd = true;
    if (adCanvas) adCanvas->Owner()->SetActive(true);
    TrackShowingAdEvent();
  }
}

void InHouseAdView::Show(int index) {
  // The index is stored even when there is no image to update, since the analytics names are built
  // from it.
  currentAdIndex = index;
  if (adImage && index < static_cast<int>(adSprites.size())) adImage->SetSprite(adSprites[index]);
}

engine::Routine InHouseAdView::Rotate() {
  // Loops without end, and with three sprites shows 0, 1, 2, 0 and so on. The modulo needs a
  // non-empty list, which the size test in OnEnable provides at the start, so adSprites must not
  // be emptied while this runs.
  for (int index = 0;; index = (index + 1) % static_cast<int>(adSprites.size())) {
    Show(index);
    // Each carousel picture counts as its own impression, sent after Show so that the number
    // matches. Banners report nothing here; their hosting view calls TrackShowingAdEvent.
    if (adType == AdType::Caroussel) Send("ad_impression", Properties(true));
    co_await engine::WaitSeconds(adTimeInterval);
  }
}

void InHouseAdView::OnTap() {
  // The lobby carousel reports its rotation's picture; every other ad its own type.
  Send("ad_click", Properties(adType == AdType::Caroussel));
  engine::Platform::OpenLink(AddressOf(adLocation));
}

namespace {
std::vector<std::shared_ptr<const engine::Sprite>> HouseArt(InHouseAdView::Art kind) {
  const char* prefix =
      kind == InHouseAdView::Art::Strip ? "lobby/house_banner_" : "lobby/house_ad_";
  std::vector<std::shared_ptr<const engine::Sprite>> art;
  // Three entries are always returned, which is enough for OnEnable to start the rotation.
  for (int i = 0; i < 3; ++i) art.push_back(engine::Assets::LoadSprite(prefix + std::to_string(i)));
  return art;
}

InHouseAdView* Make(engine::SceneObject* parent, const std::string& name, engine::Vec2 at,
                    engine::Vec2 size, InHouseAdView::Art art) {
  engine::SceneObject* object = engine::RectTransform::CreateObject(name, parent, at, size);
  auto* canvas = object->AddComponent<engine::Canvas>();
  engine::SceneObject* picture =
      engine::RectTransform::CreateObject("AdImage", object, {0, 0}, size);
  std::vector<std::shared_ptr<const engine::Sprite>> pictures = HouseArt(art);
  auto* image = picture->AddComponent<engine::Image>(pictures.front());
  image->SetPreserveAspect(true);  // a creative is never stretched to its slot
  auto* button = picture->AddComponent<engine::Button>();
  // Switched off before the view is added, so that OnEnable does not run while the type and
  // sprites are still unset. The builder that calls Make fills in the rest and activates the
  // object last.
  object->SetActive(false);
  auto* view = object->AddComponent<InHouseAdView>();
  view->adCanvas = canvas;
  view->adImage = image;
  view->adButton = button;
  // Moved only now because the image above was created from the first picture.
  view->adSprites = std::move(pictures);
  return view;
}
}  // namespace

InHouseAdView* InHouseAdView::BuildBanner(engine::SceneObject* parent, engine::Vec2 at,
                                          engine::Vec2 size, AdLocation location,
                                          const std::string& unitName,
                                          const std::string& uniqueName, Art art) {
  InHouseAdView* view = Make(parent, "AdView", at, size, art);
  view->adType = AdType::Banner;
  view->adLocation = location;
  view->adunit_name = unitName;
  view->adunit_Unique_name = uniqueName;
  view->adTimeInterval = 6;
  // Must stay last: activation starts the rotation, which reads the type and interval set above.
  view->Owner()->SetActive(true);
  return view;
}

InHouseAdView* InHouseAdView::BuildCarousel(engine::SceneObject* parent, engine::Vec2 at,
                                            engine::Vec2 size) {
  InHouseAdView* view = Make(parent, "HouseAdCarousel", at, size, Art::Picture);
  view->adType = AdType::Caroussel;
  view->adLocation = AdLocation::LobbyCaroussel;
  view->adunit_name = "_BannerAd_LumoraMini_Caroussel";
  view->adTimeInterval = 5;
  view->Owner()->SetActive(true);
  return view;
}

}  // namespace Game::UI
