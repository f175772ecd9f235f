/*
 * Checks how a JSON catalogue becomes a list of sprites, sounds and fonts: templates are expanded,
 * arguments filled in, frames multiplied, defaults applied and included files pulled in. The
 * in-memory cases send raw JSON through FromText, while the include and error cases write real
 * files into a temporary folder and go through Catalogue::Load. Expectations look at the finished
 * entries, after expansion, not at the input text. The tests share no state, so their order does
 * not matter.
 */
#include <gtest/gtest.h>

#include "BakeError.h"
#include "Catalogue.h"
#include "TempDir.h"

namespace lumora::bake {
namespace {

using json = nlohmann::json;

// json::parse throws on malformed text, so a typo in a test's JSON ends that test before Catalogue
// sees any of it.
Catalogue FromText(const std::string& text) {
  return Catalogue::FromJson(json::parse(text), ".", "test");
}

// A string that is nothing but "$w" becomes the argument itself, so size holds the number 32 and
// not the text "32". Inside longer text, ${n} and ${label} are pasted in as text, which turns n =
// 3 and label = WILD into "x3 WILD".
TEST(CatalogueTest, TemplateArgumentsKeepTheirTypeOrJoinText) {
  const auto c = FromText(R"({
    "templates": {"t": {"size": ["$w", 10], "layers": [{"op": "text", "text": "x${n} ${label}"}]}},
    "sprites": [{"name": "a", "template": "t", "args": {"w": 32, "n": 3, "label": "WILD"}}]})");
  const auto& r = c.Sprites().at(0).recipe;
  EXPECT_EQ(r["size"], json({32, 10}));
  EXPECT_EQ(r["layers"][0]["text"], "x3 WILD");
}

// The sprite's size [16, 16] replaces the template's [8, 8], a null drops the inherited key
// instead of storing a null, and "layers+" puts its layers after the template's. The group is not
// mentioned by the sprite, so it comes from the template.
TEST(CatalogueTest, EntryKeysOverrideAndLayersPlusAppend) {
  const auto c = FromText(R"({
    "templates": {"t": {"size": [8, 8], "nineSlice": [1, 1, 1, 1], "group": "g", "layers": [{"op": "circle"}]}},
    "sprites": [{"name": "a", "template": "t", "size": [16, 16], "nineSlice": null, "layers+": [{"op": "rrect"}]}]})");
  const auto& s = c.Sprites().at(0);
  EXPECT_EQ(s.recipe["size"], json({16, 16}));
  EXPECT_FALSE(s.recipe.contains("nineSlice"));
  EXPECT_EQ(s.group, "g");
  // Fatal on purpose: indexing past the end of a const json array below would be undefined
  // behaviour.
  ASSERT_EQ(s.recipe["layers"].size(), 2u);
  EXPECT_EQ(s.recipe["layers"][0]["op"], "circle");
  EXPECT_EQ(s.recipe["layers"][1]["op"], "rrect");
}

// The sprite's arguments reach both levels of the chain: $r is used in base and $e in derived. The
// "template" key is used up by the expansion and must not be left in the recipe.
TEST(CatalogueTest, TemplateBuildsOnTemplateWithBaseLayersFirst) {
  const auto c = FromText(R"({
    "templates": {"base": {"size": [8, 8], "layers": [{"op": "circle", "r": "$r"}]},
                  "derived": {"template": "base", "group": "d", "layers": [{"op": "emoji", "char": "$e"}]}},
    "sprites": [{"name": "a", "template": "derived", "args": {"r": 3, "e": "x"}}]})");
  const auto& s = c.Sprites().at(0);
  EXPECT_EQ(s.group, "d");
  ASSERT_EQ(s.recipe["layers"].size(), 2u);
  EXPECT_EQ(s.recipe["layers"][0]["r"], 3);
  EXPECT_EQ(s.recipe["layers"][1]["char"], "x");
  EXPECT_FALSE(s.recipe.contains("template"));
}

TEST(CatalogueTest, FramesAreNumberedWithArgumentsGoingFirstToLast) {
  const auto c =
      FromText(R"({"sprites": [{"name": "fx/spark", "frames": {"count": 3, "args": {"r": [2, 10]}},
    "size": [8, 8], "layers": [{"op": "circle", "r": "$r", "text": "${frame}"}]}]})");
  ASSERT_EQ(c.Sprites().size(), 3u);
  // r runs evenly from the first value to the last: (10 - 2) / (3 - 1) = 4 per frame, hence 2, 6,
  // 10.
  const double want[] = {2, 6, 10};
  for (int i = 0; i < 3; ++i) {
    const auto& s = c.Sprites()[i];
    EXPECT_EQ(s.name, "fx/spark_" + std::to_string(i));
    EXPECT_DOUBLE_EQ(s.recipe["layers"][0]["r"].get<double>(), want[i]);
    EXPECT_EQ(s.recipe["layers"][0]["text"], std::to_string(i));
  }
  EXPECT_NE(c.FindSprite("fx/spark_1"), nullptr);
  // Only the numbered names exist; the name written in the catalogue is just their prefix.
  EXPECT_EQ(c.FindSprite("fx/spark"), nullptr);
}

TEST(CatalogueTest, SoundsDefaultToTheirNameAndTheCommonGroup) {
  const auto c = FromText(R"({"sounds": [{"name": "s/a", "duration": 1, "parts": []},
    {"name": "s/b", "clip": "Scatter Win", "group": "FP sounds", "duration": 1, "parts": []},
    {"name": "s/c", "clip": "Scatter Win", "group": "BH Sounds", "duration": 1, "parts": []}]})");
  ASSERT_EQ(c.Sounds().size(), 3u);
  EXPECT_EQ(c.Sounds()[0].clip, "s/a");
  EXPECT_EQ(c.Sounds()[0].group, "CommonGroup");
  EXPECT_EQ(c.Sounds()[2].clip, "Scatter Win");  // the same clip name may live in two groups
}

TEST(CatalogueTest, IncludesResolveNextToTheIncludingFileAndAreListed) {
  test::TempDir t;
  // WriteText opens a plain ofstream, which does not create folders, so more/ must exist before
  // its files are written.
  std::filesystem::create_directories(t.Path() / "more");
  test::WriteText(t / "root.json", R"({"include": ["more/a.json"], "fonts": {"x": "x.ttf"}})");
  test::WriteText(
      t / "more/a.json",
      R"({"include": ["b.json"], "sprites": [{"name": "a", "size": [1, 1], "layers": []}]})");
  // more/a.json asks for plain "b.json", which is found only if the path is taken from a.json's
  // own folder and not from the root's.
  test::WriteText(t / "more/b.json", R"({"sounds": [{"name": "b", "duration": 1, "parts": []}]})");
  const auto c = Catalogue::Load(t / "root.json");
  EXPECT_EQ(c.Sprites().size(), 1u);
  EXPECT_EQ(c.Sounds().size(), 1u);
  EXPECT_EQ(c.Fonts().at("x"), "x.ttf");
  EXPECT_EQ(c.Files().size(), 3u);
}

TEST(CatalogueTest, UnreadableFilesAreNamed) {
  test::TempDir t;
  test::WriteText(t / "broken.json", "{ not json");
  try {
    Catalogue::Load(t / "broken.json");
    // Reached only when Load returns normally. An exception of another type passes the handler
    // below and fails the test as well.
    FAIL();
  } catch (const BakeError& e) {
    EXPECT_NE(std::string(e.what()).find("broken.json"), std::string::npos);
  }
  test::WriteText(t / "inc.json", R"({"include": ["missing.json"]})");
  try {
    Catalogue::Load(t / "inc.json");
    FAIL();
  } catch (const BakeError& e) {
    // The message has to name the include that could not be read, so naming only inc.json, which
    // is itself readable, would fail here.
    EXPECT_NE(std::string(e.what()).find("missing.json"), std::string::npos);
  }
}

}  // namespace
}  // namespace lumora::bake
