// House ads through the analytics manager and its SDK: what each kind of ad reports, and when.
#include "tests/services/AnalyticsFixture.h"

#include "engine/platform/HeadlessPlatformServices.h"
#include "engine/platform/Platform.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/RectTransform.h"
#include "game/services/InHouseAdView.h"

namespace lumora::test {
namespace {

using Game::UI::InHouseAdView;

// Tests here run on a game that already has analytics and a fresh 1920x1080 canvas. A test builds
// an InHouseAdView on that canvas, lets frames pass with Run, and then reads back what was sent
// through Sent or Names. Clicks are invoked on the ad's button, and the links they open are read
// from the headless platform.
class HouseAdTest : public AnalyticsFixture {
 protected:
  void SetUp() override {
    // The base goes first because dir_, where the settings file is written next, is inherited from
    // it.
    AnalyticsFixture::SetUp();
    // The fixture's deployment plus the website the ads link to.
    const auto settings = dir_ / "settings-ads.json";
    nlohmann::json values = {{"AMPLITUDE_API_KEY", kAnalyticsKey},
                             {"APPSFLYER_API_KEY", kAttributionKey},
                             {"APPSFLYER_ANDROID_APP_ID", "com.lumora.mini"},
                             {"AMPLITUDE_SERVER_URL", ""},
                             {"LUMORA_WEBSITE_URL", "https://www.lumora.example/"}};
    // A failed assertion in SetUp also skips the test body, so no test runs on settings that were
    // not written or not loaded.
    ASSERT_TRUE(engine::Files::WriteAtomic(settings, values.dump()));
    ASSERT_TRUE(Game::GlobalConstants::DeploymentSettings::Load(settings.string()));
    // This flag is static and outlives a test; left true by an earlier one in the same process, it
    // would spoil the poster test.
    InHouseAdView::hasSeenAd = false;
    StartWithAnalytics();
    canvas_ = engine::RectTransform::CreateObject("Canvas", nullptr, {0, 0}, {1920, 1080});
  }
  // Game seconds of frames.
  void Run(double seconds) {
    // Adding 0.1 repeatedly drifts by tiny amounts, so the 1e-9 margin keeps the drift from adding
    // a frame: Run(17.5) makes 175 steps and Run(13) makes 130.
    for (double t = 0; t < seconds - 1e-9; t += 0.1) app_.Step(0.1);
  }
  // Keeps the order of sending and any repeats, so a test can compare a whole rotation at once.
  std::vector<std::string> Names(const std::string& event) {
    std::vector<std::string> names;
    for (const auto& e : Sent(event)) names.push_back(e["event_properties"]["adunit_name"]);
    return names;
  }
  engine::SceneObject* canvas_ = nullptr;
};

TEST_F(HouseAdTest, TheLobbyCarouselReportsEachPictureAsItRotates) {
  InHouseAdView* carousel = InHouseAdView::BuildCarousel(canvas_, {960, 100}, {400, 116});
  ASSERT_EQ(carousel->adSprites.size(), 3u);
  // Impressions are expected at 0, 5, 10 and 15 s. Stopping at 17.5 s stays 2.5 s away from either
  // neighbouring change, so frame rounding can't alter the count.
  Run(17.5);  // pictures 1, 2, 3 and 1 again, 5 s apart
  EXPECT_EQ(
      Names("ad_impression"),
      (std::vector<std::string>{
          "Android_BannerAd_LumoraMini_Caroussel_1", "Android_BannerAd_LumoraMini_Caroussel_2",
          "Android_BannerAd_LumoraMini_Caroussel_3", "Android_BannerAd_LumoraMini_Caroussel_1"}));
  const auto first = Sent("ad_impression").front()["event_properties"];
  EXPECT_EQ(first["adunit_size"], "338x750");
  EXPECT_EQ(first["adunit_creative_name"], "LUMini_ACQ_Android_BannerAd_HTML_HouseAd_Caroussel");

  // A tap reports the picture on screen and opens the campaign link.
  auto* platform = engine::Platform::Headless();
  // Picture 1 has been back on screen since 15 s, so the click has to carry its name and not that
  // of picture 3.
  carousel->adButton->OnClick().Invoke();
  EXPECT_EQ(Names("ad_click"), std::vector<std::string>{"Android_BannerAd_LumoraMini_Caroussel_1"});
  // Stops the test here if no link was opened, since back() on an empty list is undefined.
  ASSERT_FALSE(platform->OpenedLinks().empty());
  EXPECT_NE(platform->OpenedLinks().back().find("utm_content=LobbyCaroussel"), std::string::npos);
}

TEST_F(HouseAdTest, ABannerRotatesSilentlyAndReportsEachOpeningOfItsView) {
  InHouseAdView* banner = InHouseAdView::BuildBanner(canvas_, {960, 900}, {800, 100},
                                                     InHouseAdView::AdLocation::DailyReward,
                                                     "_BannerAd_LumoraMini_Daily", "Daily");
  // Pictures change at 6 s and 12 s, which takes the index from 0 to 2; the next change would come
  // at 18 s.
  Run(13);
  EXPECT_TRUE(Sent("ad_impression").empty());
  EXPECT_EQ(banner->currentAdIndex, 2);  // 6 s per picture
  // Two calls in a row must give two events: repeated openings are not merged.
  banner->TrackShowingAdEvent();
  banner->TrackShowingAdEvent();
  const auto shown = Sent("ad_impression");
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0]["event_properties"]["adunit_name"], "Android_BannerAd_LumoraMini_Daily");
  // The reported size is not that of the 800x100 slot the banner was built with.
  EXPECT_EQ(shown[0]["event_properties"]["adunit_size"], "1170x80");
  EXPECT_EQ(shown[0]["event_properties"]["adunit_creative_name"],
            "LUMini_Android_BannerAd_Display_HouseAd_Daily");
  banner->adButton->OnClick().Invoke();
  ASSERT_FALSE(engine::Platform::Headless()->OpenedLinks().empty());
  EXPECT_NE(engine::Platform::Headless()->OpenedLinks().back().find("utm_content=DailyBonusStreak"),
            std::string::npos);
}

// A creative keeps the shape of its art in a slot of any shape: letterboxed, never squashed.
TEST_F(HouseAdTest, ABannerDrawsItsArtAtTheArtsShape) {
  struct Case {
    InHouseAdView::Art art;
    engine::Vec2 slot;
  };
  // The slots range from very wide (820 / 62 is about 13.2) to nearly square (400 / 300 is about
  // 1.3), and each kind of art gets a wide one and a taller one.
  const Case cases[] = {{InHouseAdView::Art::Strip, {820, 62}},
                        {InHouseAdView::Art::Strip, {420, 126}},
                        {InHouseAdView::Art::Picture, {900, 68}},
                        {InHouseAdView::Art::Picture, {400, 300}}};
  for (const Case& c : cases) {
    InHouseAdView* banner = InHouseAdView::BuildBanner(
        canvas_, {960, 540}, c.slot, InHouseAdView::AdLocation::Quests, "_Banner", "Banner", c.art);
    engine::DrawList list;
    list.Build();
    const auto items = list.ItemsOf(banner->adImage->Owner());
    // The image must give exactly one draw item; the assertion also guards the front() calls
    // below.
    ASSERT_EQ(items.size(), 1u);
    const engine::Sprite* art = items.front()->sprite;
    // Both sizes are divisors or factors in the ratio below, so a missing or empty sprite ends the
    // test first.
    ASSERT_TRUE(art && art->width > 0 && art->height > 0);
    const engine::Rect drawn = items.front()->rect;
    // The cast keeps the division of the art's size from being done in integers. As an example,
    // art of 200x100 in a 400x300 slot should be drawn 400x200, a ratio of 2 on both sides.
    EXPECT_NEAR(drawn.w / drawn.h, static_cast<float>(art->width) / art->height, 0.01f)
        << c.slot.x << "x" << c.slot.y;
    EXPECT_TRUE(drawn.w <= c.slot.x + 0.5f && drawn.h <= c.slot.y + 0.5f) << "inside its slot";
    // Without this check, art drawn far too small would still pass the two checks above. One side
    // has to touch the slot, within half a unit.
    EXPECT_TRUE(std::abs(drawn.w - c.slot.x) < 0.5f || std::abs(drawn.h - c.slot.y) < 0.5f)
        << "filling the slot one way";
    // The next case builds its banner on the same spot of the same canvas, so this one is hidden
    // first.
    banner->Owner()->SetActive(false);
  }
}

TEST_F(HouseAdTest, APosterShowsOncePerRun) {
  // Turns an ordinary banner into a poster. The type is changed while the object is inactive, so
  // the final SetActive(true) already finds it a Poster.
  auto poster = [this](const std::string& name) {
    InHouseAdView* ad =
        InHouseAdView::BuildBanner(canvas_, {960, 540}, {910, 682},
                                   InHouseAdView::AdLocation::LobbyBanner, "_Poster_", "Lobby");
    ad->Owner()->SetName(name);
    ad->Owner()->SetActive(false);
    ad->adType = InHouseAdView::AdType::Poster;
    ad->adCanvas->Owner()->SetActive(false);
    ad->Owner()->SetActive(true);
    return ad;
  };
  // The first poster gets its step before the second exists, which settles which of them may
  // report.
  poster("First");
  Step();
  poster("Second");
  Step();
  const auto shown = Sent("ad_impression");
  // The second poster stays silent although it is a different object with another name: the limit
  // is kept in the static hasSeenAd, not in each view.
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0]["event_properties"]["adunit_size"], "910x682");
  EXPECT_TRUE(InHouseAdView::hasSeenAd);
}

}  // namespace
}  // namespace lumora::test
