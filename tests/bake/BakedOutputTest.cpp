// Checks what the build baked from the real catalogue: every asset at its declared size, and
// every name the game asks for present.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "Catalogue.h"
#include "PngFile.h"
#include "TempDir.h"
#include "WavFile.h"

namespace lumora::bake {
namespace {

using json = nlohmann::json;
// Compares three sources with one another: the catalogue's recipes, the manifest, and the PNG and
// WAV files on disk. The catalogue and manifest are loaded once for the suite and only read by the
// tests, so the tests don't depend on their order. Sizes and durations are taken from the baked
// files themselves, while names and groups are looked up in the manifest. The lists of clips and
// themes are written out here and must follow the game when it asks for new names.
const std::string kBaked = LUMORA_BAKED_DIR_FOR_TESTS;
const std::string kArt = LUMORA_ART_DIR_FOR_TESTS;

class BakedOutputTest : public ::testing::Test {
 protected:
  // Runs once before the first test, so the large catalogue and manifest are parsed a single time.
  static void SetUpTestSuite() {
    catalogue_ = new Catalogue(Catalogue::Load(kArt + "/catalogue.json"));
    std::ifstream in(kBaked + "/manifest.json");
    // A fatal check returns from this function, so manifest_ stays null and PngFile::Init() isn't
    // reached when the manifest can't be opened.
    ASSERT_TRUE(in) << "no manifest in " << kBaked << " (the build bakes it)";
    manifest_ = new json(json::parse(in));
    PngFile::Init();
  }
  static void TearDownTestSuite() {
    delete catalogue_;
    delete manifest_;
  }
  // An empty group selects the clips of every group. The set merges a clip that occurs in several
  // groups into one entry, so the result tells presence, not number.
  static std::set<std::string> Clips(const std::string& group) {
    std::set<std::string> out;
    for (const auto& s : (*manifest_)["sounds"]) {
      if (group.empty() || s["group"] == group) out.insert(s["clip"].get<std::string>());
    }
    return out;
  }
  // Raw pointers tie the lifetime to the suite's set-up and tear-down instead of static
  // initialization; deleting one that is still null does nothing.
  static Catalogue* catalogue_;
  static json* manifest_;
};
Catalogue* BakedOutputTest::catalogue_ = nullptr;
json* BakedOutputTest::manifest_ = nullptr;

TEST_F(BakedOutputTest, EverySpriteIsThereAtItsDeclaredSize) {
  // Guards the loop below, which would pass without checking anything if the catalogue came out
  // empty.
  ASSERT_GT(catalogue_->Sprites().size(), 100u);
  for (const auto& s : catalogue_->Sprites()) {
    const auto size = PngFile::ReadSize(kBaked + "/sprites/" + s.name + ".png");
    EXPECT_EQ(size.first, s.recipe["size"][0].get<int>()) << s.name;
    EXPECT_EQ(size.second, s.recipe["size"][1].get<int>()) << s.name;
  }
  // The loop finds missing files; equal counts also catch manifest entries that the catalogue
  // doesn't have.
  EXPECT_EQ((*manifest_)["sprites"].size(), catalogue_->Sprites().size());
}

TEST_F(BakedOutputTest, EverySoundIsValidPcmOfItsDeclaredDuration) {
  for (const auto& s : catalogue_->Sounds()) {
    const auto h = WavFile::ReadHeader(test::ReadBytes(kBaked + "/sounds/" + s.name + ".wav"));
    EXPECT_EQ(h.rate, 44100) << s.name;
    EXPECT_EQ(h.bitsPerSample, 16) << s.name;
    // A recipe without "channels" means mono, so the fallback here has to match the baker's
    // default.
    EXPECT_EQ(h.channels, s.recipe.value("channels", 1)) << s.name;
    // Allows one sample of rounding, about 0.023 ms, since a duration need not be a whole number
    // of samples at 44100 Hz.
    EXPECT_NEAR(h.Seconds(), s.recipe["duration"].get<double>(), 1.0 / 44100) << s.name;
  }
  EXPECT_EQ((*manifest_)["sounds"].size(), catalogue_->Sounds().size());
}

TEST_F(BakedOutputTest, EverySymbolSpriteOfTheSlotDataIsBaked) {
  std::set<std::string> sprites;
  // Gathered once into a set so that each symbol below needs just a lookup.
  for (const auto& s : (*manifest_)["sprites"]) sprites.insert(s["name"].get<std::string>());
  int checked = 0;
  for (const char* theme : {"fp", "bh", "gk"}) {
    // The symbol tables sit beside the art directory, hence the step up from it.
    const std::string path =
        std::string(LUMORA_ART_DIR_FOR_TESTS) + "/../slots/" + theme + "/symbols.json";
    std::ifstream in(path);
    ASSERT_TRUE(in) << path;
    const json table = json::parse(in);
    for (const auto& e : table["datas"]) {
      EXPECT_TRUE(sprites.count(e["sprite"].get<std::string>()))
          << theme << " " << e["symbolCode"] << " -> " << e["sprite"];
      ++checked;
    }
  }
  // The total over the three themes must exceed 30, so tables with empty lists can't pass
  // unnoticed.
  EXPECT_GT(checked, 30);
}

TEST_F(BakedOutputTest, EveryClipTheGameNamesIsInItsGroup) {
  // Clips that must be in the named group itself; the same clip in another group doesn't satisfy
  // the check.
  const std::map<std::string, std::vector<std::string>> grouped = {
      {"FP sounds",
       {"Login Announce", "Free Spin Intro", "Free Spin End", "Free Spin Mystery",
        "Free Spin Selection", "Payline Win", "Scatter Win", "Scatter Mystery", "Scatter Donk A",
        "Scatter Donk B", "Scatter Donk C"}},
      {"FP music", {"FP BaseSpinMusic Loop", "FP FreeSpinMusic Loop"}},
      {"BH Sounds",
       {"Login Announce", "Free Spin Intro", "Scatter Win", "Wild Collect", "Beer Filling",
        "Beer Meter End", "Beer Meter Price Reached", "Beer Fill Stop", "Feature Win",
        "Free Spin Symbol Collect", "Levelup_a", "Levelup_b", "Levelup_c", "Levelup_d",
        "Scatter Mystery", "Free Spin Symbol Land", "Levelup Land", "Wild Land"}},
      {"BH Music", {"BH Basic Reel Bg Music", "BH Free spin BG music"}},
      {"GK sounds", {"GK Login Announce", "Scatter Mystery"}},
  };
  for (const auto& [group, clips] : grouped) {
    const auto have = Clips(group);
    // A non-fatal check, so one run reports all the missing clips together.
    for (const auto& c : clips) EXPECT_TRUE(have.count(c)) << group << ": " << c;
  }
  // Found by searching every group.
  const auto all = Clips("");
  // For these names one group holding the clip is enough, whichever it is.
  for (const char* c : {"Spin Click",
                        "Reel Spin",
                        "FreeSpinBell",
                        "Tutorial Open",
                        "Tutorial Close",
                        "Tutorial SlideChange",
                        "Big Win",
                        "Mega Win",
                        "Epic Win",
                        "FiveOfKind",
                        "Win Tune",
                        "Base Spin Payline",
                        "Free Spin Payline",
                        "Free Spin Intro",
                        "Free Spin End",
                        "Free Spin Result",
                        "Free spin BG music",
                        "Basic Reel Bg Music",
                        "Additional Free Spin Banner Open",
                        "Extra Free Spin Trail",
                        "Ingredient Collected",
                        "Ingredient Collected Jackpot",
                        "Filling Wild",
                        "Feature Classic Burger",
                        "Feature Super Burger",
                        "Feature Jumbo Burger",
                        "Scatter Win",
                        "Scatter1",
                        "Scatter2",
                        "Scatter3",
                        "Scatter4",
                        "Scatter5",
                        "ScatterDonk_a",
                        "ScatterDonk_b",
                        "ScatterDonk_c",
                        "ScatterDonk_d",
                        "ScatterDonk_e",
                        "BGMMenu",
                        "UIClick",
                        "UINav"}) {
    EXPECT_TRUE(all.count(c)) << c;
  }
}

TEST_F(BakedOutputTest, UngroupedThemeClipsResolveToTheirThemeFirst) {
  // The game searches groups in manifest order; theme C asks for these without a group.
  const auto& order = (*manifest_)["soundGroups"];
  // Gives a group's position in the search order, where lower is searched earlier. A group missing
  // from that order gets 1000.
  auto rank = [&](const std::string& g) {
    for (size_t i = 0; i < order.size(); ++i) {
      if (order[i] == g) return static_cast<int>(i);
    }
    return 1000;
  };
  for (const auto& clip : {"Free Spin Intro", "Free Spin End", "Scatter Win"}) {
    std::string first;
    int best = 1000;
    for (const auto& s : (*manifest_)["sounds"]) {
      // Keeps the lowest rank seen: with the clip in groups ranked 3 and then 1, best goes 1000,
      // 3, 1. The comma keeps both assignments under the condition. A group of rank 1000 can't
      // win, as the comparison is strict.
      if (s["clip"] == clip && rank(s["group"]) < best) best = rank(s["group"]), first = s["group"];
    }
    // If no listed group has the clip, first is still empty and the check fails too.
    EXPECT_EQ(first, "GK sounds") << clip;
  }
}

}  // namespace
}  // namespace lumora::bake
