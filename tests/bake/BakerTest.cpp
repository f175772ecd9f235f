/*
 * Bakes a small fixture catalogue, or one written on the spot, into temporary folders and checks
 * what lands on disk: sprites, sounds and a manifest. The disk tests share one helper that runs
 * the baker, then read the output back through the PNG and WAV readers, a JSON parser or raw
 * bytes. Faulty catalogues go through a table of cases, where the baker has to throw a one-line
 * error that names the entry. The last test skips the disk and calls the sprite baker directly to
 * probe pixels. Each disk test makes its own TempDir, so no output carries over from one to the
 * next.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

#include "BakeError.h"
#include "Baker.h"
#include "Catalogue.h"
#include "PngFile.h"
#include "SpriteBaker.h"
#include "TempDir.h"
#include "WavFile.h"

namespace lumora::bake {
namespace {

namespace fs = std::filesystem;
using test::ReadBytes;
using test::TempDir;

// The build has to define LUMORA_BAKE_FIXTURES as a string holding the fixture folder, without a
// trailing slash since one is added here.
const std::string kFixture = std::string(LUMORA_BAKE_FIXTURES) + "/mini_catalogue.json";

// A BakeError thrown by the run passes straight through to the caller; the bad-entry test depends
// on that.
Baker::Report Bake(const std::string& catalogue, const std::string& out, int threads = 2) {
  Baker::Options o;
  o.catalogue = catalogue;
  o.outDir = out;
  o.threads = threads;
  return Baker::Run(o);
}

// Paths are relative to the root and use forward slashes, so the sets from two different output
// folders can be compared directly. The root must exist, because the directory iterator throws
// otherwise.
std::set<std::string> FilesUnder(const fs::path& root) {
  std::set<std::string> out;
  for (const auto& f : fs::recursive_directory_iterator(root)) {
    if (f.is_regular_file()) out.insert(fs::relative(f.path(), root).generic_string());
  }
  return out;
}

// One bake uses a single thread and the other four, so output that depends on the order in which
// threads finish shows up as a byte difference. The file lists are compared first and fatally, so
// the loop reads only names present on both sides.
TEST(BakerTest, SameBytesOnEveryRunWhateverTheThreadCount) {
  TempDir a, b;
  Bake(kFixture, a / "out", 1);
  Bake(kFixture, b / "out", 4);
  const auto files = FilesUnder(a.Path() / "out");
  ASSERT_EQ(files, FilesUnder(b.Path() / "out"));
  // Two empty folders would also compare equal; this proves that something was written.
  EXPECT_TRUE(files.count("manifest.json"));
  for (const auto& f : files) {
    EXPECT_EQ(ReadBytes(a / ("out/" + f)), ReadBytes(b / ("out/" + f))) << f;
  }
}

TEST(BakerTest, EveryEntryGivesItsFileAtTheDeclaredSize) {
  TempDir t;
  const auto report = Bake(kFixture, t / "out");
  // The catalogue is loaded a second time, apart from the bake, so that its expanded list of
  // entries is the yardstick for both the report and the files.
  const Catalogue cat = Catalogue::Load(kFixture);
  EXPECT_EQ(report.sprites, static_cast<int>(cat.Sprites().size()));
  EXPECT_EQ(report.sounds, static_cast<int>(cat.Sounds().size()));
  ASSERT_NE(cat.FindSprite("t/spark_2"), nullptr);  // frames are numbered sprites
  for (const auto& s : cat.Sprites()) {
    // Names contain the subfolder: "t/button" is read from out/sprites/t/button.png.
    const auto size = PngFile::ReadSize(t / ("out/sprites/" + s.name + ".png"));
    EXPECT_EQ(size.first, s.recipe["size"][0].get<int>()) << s.name;
    EXPECT_EQ(size.second, s.recipe["size"][1].get<int>()) << s.name;
  }
  for (const auto& s : cat.Sounds()) {
    const auto h = WavFile::ReadHeader(ReadBytes(t / ("out/sounds/" + s.name + ".wav")));
    // The tolerance is the length of one sample at 44.1 kHz, about 0.0000227 s, because a file
    // holds whole samples and a declared duration need not fall on one.
    EXPECT_NEAR(h.Seconds(), s.recipe["duration"].get<double>(), 1.0 / 44100) << s.name;
    EXPECT_EQ(h.channels, s.recipe.value("channels", 1)) << s.name;
  }
}

// A time stamp or text chunk could differ between two bakes of the same sprite, which would break
// the promise of equal bytes.
TEST(BakerTest, PngsCarryNoTimeOrTextChunks) {
  TempDir t;
  Bake(kFixture, t / "out");
  for (const auto& f : FilesUnder(t.Path() / "out/sprites")) {
    const auto b = ReadBytes(t / ("out/sprites/" + f));
    ASSERT_GT(b.size(), 8u);
    // The walk starts after the 8-byte PNG signature. The condition guarantees that a chunk's 4
    // length bytes and 4 type bytes are there before they are read.
    for (size_t at = 8; at + 8 <= b.size();) {
      // PNG lengths are big-endian and count the data alone: bytes 0, 0, 0, 13 give 13.
      const uint32_t len = (b[at] << 24) | (b[at + 1] << 16) | (b[at + 2] << 8) | b[at + 3];
      const std::string type(reinterpret_cast<const char*>(&b[at + 4]), 4);
      EXPECT_NE(type, "tIME") << f;
      EXPECT_NE(type, "tEXt") << f;
      EXPECT_NE(type, "iTXt") << f;
      // The 12 covers length, type and checksum, 4 bytes each. An IHDR at 8 with 13 data bytes
      // puts the next chunk at 8 + 12 + 13 = 33.
      at += 12 + len;
    }
  }
}

TEST(BakerTest, ManifestDescribesEverySpriteAndSound) {
  TempDir t;
  Bake(kFixture, t / "out");
  std::ifstream in(t / "out/manifest.json");
  const auto m = nlohmann::json::parse(in);
  // JSON arrays compare element by element, so the order of the groups matters here as well.
  EXPECT_EQ(m["soundGroups"], nlohmann::json({"CommonGroup", "GameplayGroup"}));
  // Indexing by name frees the checks below from the order of entries in the manifest.
  std::map<std::string, nlohmann::json> sprites, sounds;
  for (const auto& s : m["sprites"]) sprites[s["name"]] = s;
  for (const auto& s : m["sounds"]) sounds[s["name"]] = s;
  // The map's operator[] would quietly insert a null entry for an absent name, so presence is
  // asserted first.
  ASSERT_TRUE(sprites.count("t/button"));
  EXPECT_EQ(sprites["t/button"]["file"], "sprites/t/button.png");
  EXPECT_EQ(sprites["t/button"]["kind"], "sprite");
  EXPECT_EQ(sprites["t/button"]["width"], 120);
  EXPECT_EQ(sprites["t/button"]["height"], 48);
  EXPECT_EQ(sprites["t/button"]["nineSlice"], nlohmann::json({20, 20, 20, 20}));
  EXPECT_FALSE(sprites["t/gem"].contains("nineSlice"));
  EXPECT_EQ(sprites["t/gem"]["group"], "t");
  ASSERT_TRUE(sounds.count("t/loop"));
  EXPECT_EQ(sounds["t/loop"]["clip"], "Loop");
  EXPECT_EQ(sounds["t/loop"]["group"], "GameplayGroup");
  EXPECT_EQ(sounds["t/loop"]["kind"], "music");
  EXPECT_EQ(sounds["t/loop"]["loop"], true);
  EXPECT_EQ(sounds["t/loop"]["channels"], 2);
  EXPECT_DOUBLE_EQ(sounds["t/loop"]["duration"].get<double>(), 1.0);
  EXPECT_EQ(sounds["t/click"]["group"], "CommonGroup");
  EXPECT_EQ(sounds["t/click"]["clip"], "Spin Click");
}

TEST(BakerTest, RemovesFilesOfAssetsNoLongerInTheCatalogue) {
  TempDir t;
  // The leftover is planted before the bake, which also means the baker has to cope with an output
  // folder that already exists.
  fs::create_directories(t.Path() / "out/sprites/t");
  test::WriteText(t / "out/sprites/t/old.png", "stale");
  Bake(kFixture, t / "out");
  EXPECT_FALSE(fs::exists(t.Path() / "out/sprites/t/old.png"));
  EXPECT_TRUE(fs::exists(t.Path() / "out/sprites/t/gem.png"));
}

struct BadCase {
  const char* label;
  const char* entries;                // JSON for "sprites" and/or "sounds"
  std::vector<std::string> expected;  // all must appear in the one error line
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in BadCase's namespace.
// Without it, failures would show the struct as raw bytes.
void PrintTo(const BadCase& c, std::ostream* os) {
  *os << c.label;
}

class BadEntryTest : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadEntryTest, ErrorNamesTheEntryAndTheFault) {
  const BadCase& c = GetParam();
  TempDir t;
  // Shared fonts, a template and one good sprite come from an included file.
  test::WriteText(
      t / "base.json",
      R"({"fonts": {"sans": "dejavu/DejaVuSans.ttf", "sans-bold": "dejavu/DejaVuSans-Bold.ttf",
    "emoji": "noto/NotoColorEmoji.ttf"}, "templates": {"tpl": {"size": [8, 8], "layers": [{"op": "circle", "center": [4, 4], "r": "$r"}]}},
    "sprites": [{"name": "ok/first", "size": [8, 8], "layers": []}]})");
  // The case's text is spliced in as bare object members, so it must be valid JSON without outer
  // braces or a trailing comma.
  const std::string cat = std::string(R"({"include": ["base.json"], )") + c.entries + "}";
  test::WriteText(t / "cat.json", cat);
  try {
    Bake(t / "cat.json", t / "out");
    FAIL() << "no error for " << c.label;
  } catch (const BakeError& e) {
    const std::string msg = e.what();
    // The message has to fit on one line, whatever the fault.
    EXPECT_EQ(msg.find('\n'), std::string::npos) << msg;
    for (const auto& want : c.expected)
      EXPECT_NE(msg.find(want), std::string::npos) << "want \"" << want << "\" in: " << msg;
  }
}

// Several cases lean on base.json: "ok/first" is a duplicate because the include defines it, and
// "bad/arg" fails because the template's "$r" gets no value. The nine-slice case asks for borders
// of 6 + 6 = 12 in a sprite of 8. In the loop case either sprite may be reported, so only the
// prefix "loop/" is expected. The sounds sharing a clip name no group, yet the error must say
// "CommonGroup", the default.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadEntryTest,
    ::testing::Values(
        BadCase{"unknown op",
                R"("sprites": [{"name": "bad/op", "size": [8, 8], "layers": [{"op": "blob"}]}])",
                {"sprite 'bad/op'", "layer 0 (blob)", "unknown op \"blob\""}},
        BadCase{"no size",
                R"("sprites": [{"name": "bad/size", "layers": []}])",
                {"sprite 'bad/size'", "\"size\""}},
        BadCase{
            "bad colour",
            R"("sprites": [{"name": "bad/color", "size": [8, 8], "layers": [{"op": "rrect", "rect": [0, 0, 8, 8], "fill": "#12345"}]}])",
            {"sprite 'bad/color'", "bad colour \"#12345\""}},
        BadCase{"missing rect",
                R"("sprites": [{"name": "bad/rect", "size": [8, 8], "layers": [{"op": "rrect"}]}])",
                {"sprite 'bad/rect'", "missing \"rect\""}},
        BadCase{"unknown template",
                R"("sprites": [{"name": "bad/tpl", "template": "nope"}])",
                {"sprite 'bad/tpl'", "unknown template \"nope\""}},
        BadCase{"missing template argument",
                R"("sprites": [{"name": "bad/arg", "template": "tpl"}])",
                {"sprite 'bad/arg'", "template argument \"r\" not given"}},
        BadCase{"duplicate name",
                R"("sprites": [{"name": "ok/first", "size": [8, 8], "layers": []}])",
                {"sprite 'ok/first'", "duplicate sprite name"}},
        BadCase{"bad name",
                R"("sprites": [{"name": "Bad Name", "size": [8, 8], "layers": []}])",
                {"sprite 'Bad Name'", "name must be"}},
        BadCase{
            "glyph not in font",
            R"("sprites": [{"name": "bad/emoji", "size": [8, 8], "layers": [{"op": "emoji", "char": "ア", "rect": [0, 0, 8, 8]}]}])",
            {"sprite 'bad/emoji'", "not in font \"emoji\""}},
        BadCase{
            "unknown font",
            R"("sprites": [{"name": "bad/font", "size": [8, 8], "layers": [{"op": "text", "text": "A", "font": "comic"}]}])",
            {"sprite 'bad/font'", "unknown font \"comic\""}},
        BadCase{
            "nine-slice too large",
            R"("sprites": [{"name": "bad/nine", "size": [8, 8], "nineSlice": [6, 0, 6, 0], "layers": []}])",
            {"sprite 'bad/nine'", "nineSlice"}},
        BadCase{
            "sprites in a loop",
            R"("sprites": [{"name": "loop/a", "size": [8, 8], "layers": [{"op": "sprite", "name": "loop/b"}]},
                                                    {"name": "loop/b", "size": [8, 8], "layers": [{"op": "sprite", "name": "loop/a"}]}])",
            {"sprite 'loop/", "loop"}},
        BadCase{
            "unknown sprite drawn",
            R"("sprites": [{"name": "bad/ref", "size": [8, 8], "layers": [{"op": "sprite", "name": "nowhere"}]}])",
            {"sprite 'bad/ref'", "unknown sprite 'nowhere'"}},
        BadCase{
            "bad note",
            R"("sounds": [{"name": "bad/note", "duration": 0.1, "parts": [{"type": "tone", "freq": "H4"}]}])",
            {"sound 'bad/note'", "part 0 (tone)", "bad note \"H4\""}},
        BadCase{
            "unknown part type",
            R"("sounds": [{"name": "bad/part", "duration": 0.1, "parts": [{"type": "kazoo"}]}])",
            {"sound 'bad/part'", "unknown part type \"kazoo\""}},
        BadCase{"no duration",
                R"("sounds": [{"name": "bad/dur", "parts": []}])",
                {"sound 'bad/dur'", "\"duration\""}},
        BadCase{"clip twice in a group",
                R"("sounds": [{"name": "a/one", "clip": "X", "duration": 0.1, "parts": []},
                                                       {"name": "a/two", "clip": "X", "duration": 0.1, "parts": []}])",
                {"sound 'a/two'", "clip \"X\" is already in group \"CommonGroup\""}}),
    [](const auto& info) {
      // Test names may hold only letters, digits and underscores, so "nine-slice too large"
      // becomes "nine_slice_too_large". Labels must still differ after this replacement.
      std::string n = info.param.label;
      for (char& ch : n) {
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      }
      return n;
    });

// A clipped group keeps its layers inside the rounded rectangle only: the corners a card's frame
// rounds off stay empty while the same layers unclipped fill them.
TEST(SpriteBakerTest, ClippedGroupStaysInsideItsRoundedRectangle) {
  FontCache fonts("", {});
  // The recipes below draw no text and no other sprite, so an empty font table and a lookup that
  // returns a blank image are enough.
  SpriteBaker baker(fonts, [](const std::string&) { return Image(); });
  const auto fill = nlohmann::json::parse(R"({"op": "rrect", "rect": [0, 0, 100, 100],
                                               "fill": "#00ff00ff"})");
  auto recipe = [&](bool clipped) {
    nlohmann::json group = {{"op", "group"}, {"layers", {fill}}};
    // The clip starts at (10, 10), and with radius 20 its top-left arc is centred on (30, 30).
    if (clipped) group["clip"] = {{"rect", {10, 10, 80, 80}}, {"radius", 20}};
    return nlohmann::json{{"size", {100, 100}}, {"layers", {group}}};
  };
  const Image plain = baker.Bake("t/plain", recipe(false));
  const Image clipped = baker.Bake("t/clipped", recipe(true));
  struct Probe {
    int x, y;
    bool inside;
  };
  // Pixel (14, 14) lies within the clip's rectangle, but its centre is about 21.9 from (30, 30),
  // beyond the radius of 20, so it must be empty. Pixel (12, 50) is just as near the left edge but
  // on the straight part, so it is filled. The probes keep clear of the edge, where smoothing
  // could give partial alpha.
  for (const Probe& p : {Probe{50, 50, true}, Probe{12, 50, true}, Probe{14, 14, false},
                         Probe{85, 86, false}, Probe{5, 50, false}, Probe{50, 95, false}}) {
    // The unclipped image must be opaque at the same spot, so a zero in the other one can come
    // only from the clip.
    EXPECT_FLOAT_EQ(plain.Pixel(p.x, p.y)[3], 1.0f) << p.x << "," << p.y;
    EXPECT_FLOAT_EQ(clipped.Pixel(p.x, p.y)[3], p.inside ? 1.0f : 0.0f) << p.x << "," << p.y;
  }
}

}  // namespace
}  // namespace lumora::bake
