// The house rewarded-video network behind "loadRewardedAd": known ad units only, the fill rate
// of the deployment (0 never fills, 1 always does), creatives in turn with their campaign links,
// and how the deployment settings are read.
#include <set>

#include "tests/server/ServiceFixture.h"

#include "server/AdNetwork.h"

namespace server::test {
namespace {

// The deployment options are static state of AdNetwork, shared by the whole test process, so the
// fixture puts the default ones back after each test.
class AdNetworkTest : public ServiceFixture {
 protected:
  // The options are set first and the service is reopened after, so the service that answers was
  // opened under them.
  void Deploy(double fillRate) {
    AdNetwork::SetDeploymentOptions({{"unit-a", "unit-b"}, fillRate});
    Reopen();
  }
  void TearDown() override { AdNetwork::SetDeploymentOptions({}); }
  // The ticket is left empty: an ad can be asked for without a session.
  Response Load(const std::string& unit) {
    return Call("loadRewardedAd", "", {{"adUnitId", unit}});
  }
};

TEST_F(AdNetworkTest, AFullFillServesTheInventoryInTurnWithoutATicket) {
  Deploy(1.0);
  std::vector<std::string> creatives;
  // The units alternate a, b, a, b while the creatives are expected in one running order, so the
  // turn is shared between units and not kept for each.
  for (int i = 0; i < 4; ++i) {
    const Response answer = Load(i % 2 ? "unit-b" : "unit-a");
    ASSERT_TRUE(answer.Ok()) << answer.Data().dump();
    const json ad = answer.Data();
    EXPECT_EQ(ad["adUnitId"], i % 2 ? "unit-b" : "unit-a");
    EXPECT_EQ(ad["responseId"].get<std::string>().size(), 16u);
    const json creative = ad["creative"];
    creatives.push_back(creative["creativeId"]);
    EXPECT_GE(creative["durationSeconds"].get<int>(), 15);
    EXPECT_LE(creative["durationSeconds"].get<int>(), 30);
    const std::string url = creative["clickUrl"];
    // Each parameter is looked for on its own, so their order in the link does not matter.
    for (const char* key : {"utm_source=LumoraMini", "utm_medium=App", "utm_campaign=house",
                            "utm_content=RewardedVideo_"})
      EXPECT_NE(url.find(key), std::string::npos) << url << " lacks " << key;
    EXPECT_TRUE(creative["media"].get<std::string>().starts_with("ads/"));
  }
  // The fourth load wraps round when there are three creatives: 3 % 3 = 0 is the first again. With
  // four or more it is simply the one at index 3.
  const auto& inventory = AdNetwork::Inventory();
  ASSERT_GE(inventory.size(), 3u);
  EXPECT_EQ(creatives[0], inventory[0].creativeId);
  EXPECT_EQ(creatives[1], inventory[1].creativeId);
  EXPECT_EQ(creatives[2], inventory[2].creativeId);
  EXPECT_EQ(creatives[3], inventory[3 % inventory.size()].creativeId);
}

TEST_F(AdNetworkTest, RefusedRequests) {
  struct Case {
    const char* what;
    double fillRate;
    json args;
    ErrorCode code;
  };
  // The case at rate 0 names a known unit, so only the rate can refuse it; the others run at rate
  // 1, so only the argument can.
  const Case cases[] = {
      {"no fill at rate 0", 0.0, {{"adUnitId", "unit-a"}}, ErrorCode::NoFill},
      {"an unknown unit", 1.0, {{"adUnitId", "unit-z"}}, ErrorCode::InvalidArguments},
      {"no unit", 1.0, json::object(), ErrorCode::InvalidArguments},
      {"a unit that is not text", 1.0, {{"adUnitId", 7}}, ErrorCode::InvalidArguments},
  };
  for (const auto& c : cases) {
    Deploy(c.fillRate);
    // Repeated because filling may be a matter of chance: a single refusal would not show that the
    // answer is the same each time.
    for (int i = 0; i < 5; ++i) {
      const Response answer = Call("loadRewardedAd", "", c.args);
      EXPECT_EQ(answer.code, c.code) << c.what;
    }
  }
}

TEST_F(AdNetworkTest, AHalfFillRateFillsSomeAndRefusesSome) {
  Deploy(0.5);
  std::set<ErrorCode> seen;
  // Stops as soon as two different codes have come. With independent draws at one half, 200 equal
  // answers in a row are practically impossible.
  for (int i = 0; i < 200 && seen.size() < 2; ++i) seen.insert(Load("unit-a").code);
  EXPECT_EQ(seen, (std::set<ErrorCode>{ErrorCode::Ok, ErrorCode::NoFill}));
}

// Tests the reading of settings alone, with no service behind it.
TEST(AdNetworkSettingsTest, ReadsUnitsAndFillRate) {
  struct Case {
    const char* what;
    json settings;
    std::vector<std::string> units;
    double fillRate;
  };
  // Units are compared in order: video before interstitial, Android before iOS. The rate comes as
  // text; "1.5", "half" and "0.3x" all fall back to 1.0, while "0" is a valid rate and must not be
  // taken for a missing one.
  const Case cases[] = {
      {"all four units and a rate",
       {{"REWARDED_VIDEO_AD_ID_ANDROID", "va"},
        {"REWARDED_VIDEO_AD_ID_IOS", "vi"},
        {"REWARDED_INTERSTITIAL_AD_ID_ANDROID", "ia"},
        {"REWARDED_INTERSTITIAL_AD_ID_IOS", "ii"},
        {"REWARDED_AD_FILL_RATE", "0.25"}},
       {"va", "vi", "ia", "ii"},
       0.25},
      {"empty ids are left out, no rate fills all",
       {{"REWARDED_VIDEO_AD_ID_ANDROID", "va"}, {"REWARDED_VIDEO_AD_ID_IOS", ""}},
       {"va"},
       1.0},
      {"a rate out of range is ignored", {{"REWARDED_AD_FILL_RATE", "1.5"}}, {}, 1.0},
      {"a rate that is not a number is ignored", {{"REWARDED_AD_FILL_RATE", "half"}}, {}, 1.0},
      {"a rate with trailing text is ignored", {{"REWARDED_AD_FILL_RATE", "0.3x"}}, {}, 1.0},
      {"no fill", {{"REWARDED_AD_FILL_RATE", "0"}}, {}, 0.0},
      {"not an object", json::array(), {}, 1.0},
  };
  for (const auto& c : cases) {
    const AdNetworkOptions options = AdNetworkOptions::FromSettings(c.settings);
    EXPECT_EQ(options.rewardedAdUnitIds, c.units) << c.what;
    EXPECT_DOUBLE_EQ(options.fillRate, c.fillRate) << c.what;
  }
}

}  // namespace
}  // namespace server::test
