/*
 * Checks the slot data records in two ways: built in memory by filling their public fields, and
 * loaded from JSON files in a temporary folder. Records that hold text need a parse step before
 * use: SetEnums turns strip text into symbol codes and ParsePaylines turns the input text into
 * lines. The loading tests read those parsed lists straight after Load, so there the step has to
 * be part of loading. Bad content is expected to surface as an exception, std::invalid_argument or
 * std::out_of_range from the records and AssetError from the loader, and not as a quiet default.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "game/math/Rng.h"
#include "game/slot_engine/data/BrewHaulSymbols.h"
#include "game/slot_engine/data/FiestaParadeSymbols.h"
#include "game/slot_engine/data/GrillKingSymbols.h"
#include "game/slot_engine/data/SlotAssets.h"
#include "game/slot_engine/data/SlotDataJson.h"

namespace Game::SlotEngine {
namespace {

using BG = GlobalConstants::BackGroundType;
using BH = BHSymbolCode;
using FP = FiestaParadeSymbolCode;

// Walks the member table of E and converts each entry in both directions. The two sets catch
// repeats through the bool that insert returns: a name or a value listed twice would make one of
// the directions ambiguous.
template <class E>
void ExpectNamesRoundTrip() {
  std::set<std::string_view> names;
  std::set<int32_t> values;
  for (const auto& m : EnumTraits<E>::kMembers) {
    EXPECT_TRUE(names.insert(m.name).second) << m.name;
    EXPECT_TRUE(values.insert(ToInt(m.value)).second) << m.name;
    EXPECT_EQ(EnumFromName<E>(m.name), m.value);
    EXPECT_EQ(EnumName(m.value), m.name);
  }
}

TEST(SymbolEnumsTest, NamesAndValuesConvertBothWays) {
  ExpectNamesRoundTrip<FiestaParadeSymbolCode>();
  ExpectNamesRoundTrip<FiestaParadeSymbolName>();
  ExpectNamesRoundTrip<BHSymbolCode>();
  ExpectNamesRoundTrip<BHSymbolName>();
  ExpectNamesRoundTrip<KingGrillSymbolCode>();
  ExpectNamesRoundTrip<KingGrillSymbolName>();
  // The loose lookup drops the outer blanks and ignores case, but the underscores are part of the
  // name and must be there.
  EXPECT_EQ(EnumFromNameLoose<BH>("  _1_spin "), BH::_1_SPIN);
  EXPECT_EQ(EnumFromName<BH>("wild"), std::nullopt);  // exact lookup keeps letter case
  // The cast produces a value that is not in the member table. The answer is an empty name and not
  // an exception, so callers can print unknown codes.
  EXPECT_EQ(EnumName(static_cast<BH>(99)), "");
}

TEST(SymbolEnumsTest, WildCodeIsTheMemberNamedWild) {
  using Catalogue = GenericSlotSymbolCodevsName<BH, BHSymbolName, BG>;
  Catalogue c;
  // The last field is the wild value. ToMathSymbols has to carry it over under the integer code of
  // WILD, 13, which is why WildValue(13) gives 2 below.
  c.datas.push_back({BH::WILD, BHSymbolName::Wild, static_cast<BG>(3), "bh/wild", 2});
  const auto symbols = c.ToMathSymbols();
  EXPECT_EQ(symbols.WildCode(), 13);
  EXPECT_TRUE(symbols.IsNamedWild(13));
  EXPECT_EQ(symbols.WildValue(13), 2);
  // PIC1 has no entry in this catalogue, and its wild value still reads as 0 where GetData would
  // throw for a missing code.
  EXPECT_EQ(symbols.WildValue(ToInt(BH::PIC1)), 0);
}

TEST(CatalogueTest, LooksUpEntriesAndRefusesRepeatsAndGaps) {
  GenericSlotSymbolCodevsName<FP, FiestaParadeSymbolName, BG> c;
  c.datas.push_back({FP::PIC1, FiestaParadeSymbolName::GREEN_LADY, static_cast<BG>(2), "a", 0});
  c.datas.push_back({FP::WILD, FiestaParadeSymbolName::WILD, static_cast<BG>(3), "b", 1});
  EXPECT_EQ(c.GetData(FP::WILD).sprite, "b");
  // SCAT is a valid enum member but was never added, so a gap in the catalogue is an error at
  // lookup.
  EXPECT_THROW(c.GetData(FP::SCAT), std::out_of_range);
  GenericSlotSymbolCodevsName<FP, FiestaParadeSymbolName, BG> twice;
  // The repeated entry goes in without complaint because datas is filled directly. The refusal
  // comes from GetData, even though both copies are identical.
  twice.datas = {c.datas[0], c.datas[0]};
  EXPECT_THROW(twice.GetData(FP::PIC1), std::invalid_argument);
}

// One strip text with either the codes it should give or a fragment of the message it should be
// refused with. A null error means the text must be accepted.
struct StripTextCase {
  const char* name;
  std::vector<std::string> text;
  std::vector<std::vector<FP>> codes;  // empty when refused
  const char* error;
};

class SetEnumsTest : public testing::TestWithParam<StripTextCase> {};

TEST_P(SetEnumsTest, ReadsCodeNamesIgnoringCaseAndBlanks) {
  GenericReelSetupScriptable<FP> reels;
  reels.symbols = GetParam().text;
  if (GetParam().error) {
    // EXPECT_THROW could not look at the message, so the exception is caught by hand. FAIL is
    // reached only if SetEnums returns, and an exception of another type escapes the catch and
    // fails the test as well.
    try {
      reels.SetEnums();
      FAIL() << "accepted";
    } catch (const std::invalid_argument& e) {
      EXPECT_NE(std::string(e.what()).find(GetParam().error), std::string::npos) << e.what();
    }
    return;
  }
  reels.SetEnums();
  // This has to be an ASSERT: the loop below indexes codes by reel and would read past its end if
  // there were more reels than expected.
  ASSERT_EQ(reels.reelSetupSymbols.size(), GetParam().codes.size());
  for (size_t r = 0; r < reels.reelSetupSymbols.size(); ++r) {
    EXPECT_EQ(reels.reelSetupSymbols[r].symbols, GetParam().codes[r]);
  }
}

// Reels and positions in the messages count from 1, so PIC9 as the second name of the second strip
// is "reel 2 position 2". A trailing comma leaves an empty second name, which is refused at
// position 2 and not dropped.
INSTANTIATE_TEST_SUITE_P(
    Texts, SetEnumsTest,
    testing::Values(StripTextCase{"two_reels",
                                  {"PIC1, wild ,Scat", "stack,C"},
                                  {{FP::PIC1, FP::WILD, FP::SCAT}, {FP::STACK, FP::C}},
                                  nullptr},
                    StripTextCase{
                        "unknown_name", {"PIC1", "PIC1,PIC9"}, {}, "reel 2 position 2: \"PIC9\""},
                    StripTextCase{"trailing_comma", {"PIC1,"}, {}, "reel 1 position 2"}),
    [](const auto& info) { return info.param.name; });

TEST(WeightAssetTest, DrawsOnlyPositiveWeightsAndRefusesAllZero) {
  GenericSymbolWeightScriptable<FP> w;
  w.symbol = FP::STACK;
  // PIC2 is the only entry with a positive weight, so all 100 draws must give it whatever the
  // seed. The zero and the negative entry are left out; the -1 must not make the others lighter or
  // make the table invalid.
  w.weightSymbols = {{FP::PIC1, 0}, {FP::PIC2, 3}, {FP::S, -1}};
  Game::Math::Rng rng(5);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(w.GetChosenReplacement(rng), FP::PIC2);
  GenericSymbolWeightScriptable<FP> zero;
  zero.symbol = FP::STACK;
  zero.weightSymbols = {{FP::PIC1, 0}};
  EXPECT_THROW(zero.GetChosenReplacement(rng), std::invalid_argument);
}

TEST(OddsAssetTest, EveryBetStepNeedsAnEntryAndLaterEntriesWin) {
  GenericSymbolPossibilityScriptable<FP> odds;
  // Two entries for bet step 100: the second replaces the first, so the odds are one in 1 and not
  // one in 2.
  odds.synmbolPossibilties = {{100, 2.0f}, {100, 1.0f}};
  Game::Math::Rng rng(9);
  EXPECT_EQ(odds.OneIn(100), 1.0f);
  // A bet step without odds throws. Returning false would look like an ordinary missed roll and
  // hide the gap in the data.
  EXPECT_THROW(odds.GetProbabilityForSymbol(200, rng), std::out_of_range);
}

TEST(PayTableAssetTest, SixSymbolsPayAsFiveAndGapsAreAuthoringErrors) {
  GenericPayTableScriptable<FP> pays;
  PayTableData<FP> pic1;
  pic1.slotSymbol = FP::PIC1;
  // Counts above 5 are read as 5, so 6 pays 30. Nothing is clamped from below: 2 has no entry and
  // throws, just as the absent symbol PIC2 does.
  pic1.lineWinPays = {{3, 2}, {4, 8}, {5, 30}};
  pays.payTableData = {pic1};
  EXPECT_EQ(pays.GetPayoutData(FP::PIC1, 6), 30);
  EXPECT_EQ(pays.GetPayoutData(FP::PIC1, 3), 2);
  EXPECT_THROW(pays.GetPayoutData(FP::PIC2, 3), std::out_of_range);
  EXPECT_THROW(pays.GetPayoutData(FP::PIC1, 2), std::out_of_range);
  // The converted table is keyed by the integer code and must keep the same upper clamp, here with
  // 7 read as 5.
  EXPECT_EQ(pays.ToMathPayTable().GetPayoutData(ToInt(FP::PIC1), 7), 30);
}

// A BrewHaul grid of cells from rows of codes, wilds by the symbol table's value 1.
std::vector<std::vector<ReelIconData>> Cells(std::vector<std::vector<BH>> rows) {
  std::vector<std::vector<ReelIconData>> grid;
  for (const auto& row : rows) {
    std::vector<ReelIconData> cells;
    for (BH code : row) {
      ReelIconData d(ToInt(code), "s", false, static_cast<BG>(1));
      d.OriginalCode = d.code;
      d.isWild = code == BH::WILD ? 1 : 0;
      cells.push_back(d);
    }
    grid.push_back(cells);
  }
  return grid;
}

// Sets up three straight lines over five columns: row 1, then row 0, then row 2. Each number in a
// line is the row to read in that column. The expected results below come in this line order, so
// reordering the input text would break them.
class PaylinesAssetTest : public testing::Test {
 protected:
  void SetUp() override {
    lines_.input = "{1,1,1,1,1},{0,0,0,0,0},{2,2,2,2,2}";
    lines_.ParsePaylines();
  }
  PaylinesScriptable lines_;
  const std::vector<BH> ignore_{BH::SCATTER, BH::LEVEL_UP, BH::_1_SPIN};
};

TEST_F(PaylinesAssetTest, EvaluatesACellGridWithTheIgnoreList) {
  // Row 1 holds three PIC1 and stops at PIC2, giving {1,1,1}. Row 0 holds three wilds and stops at
  // LEVEL_UP, which is on the ignore list, so the wilds pay as WILD themselves. Row 2 starts with
  // three scatters, which are ignored, so two results remain.
  const auto grid = Cells({{BH::WILD, BH::WILD, BH::WILD, BH::LEVEL_UP, BH::SCATTER},
                           {BH::PIC1, BH::PIC1, BH::PIC1, BH::PIC2, BH::HEART},
                           {BH::SCATTER, BH::SCATTER, BH::SCATTER, BH::CLUB, BH::SPADE}});
  const auto results = lines_.GetPayLine<BH>(grid, ignore_);
  ASSERT_EQ(results.size(), 2u);
  EXPECT_EQ(results[0].symbolCode, BH::PIC1);
  EXPECT_EQ(results[0].payLine, (std::vector<int32_t>{1, 1, 1}));
  EXPECT_EQ(results[1].symbolCode, BH::WILD);
  EXPECT_EQ(results[1].paylineSymbols, (std::vector<BH>{BH::WILD, BH::WILD, BH::WILD}));
  EXPECT_EQ(results[1].noOfWilds, 3);
  // Without the ignore list the scatters form a line of their own.
  EXPECT_EQ(lines_.GetPayLine<BH>(grid).size(), 3u);
  const auto scatter = lines_.GetSpecificSymbolWOPayline(grid, BH::SCATTER, 3);
  ASSERT_TRUE(scatter.has_value());
  // Here the entries are columns and not rows. The grid is searched row by row, so the scatter in
  // row 0, column 4 comes first, followed by columns 0, 1 and 2 of row 2.
  EXPECT_EQ(scatter->payLine, (std::vector<int32_t>{4, 0, 1, 2}));
  // The grid has four scatters, enough for a minimum of 3 but not of 5, and too few gives an empty
  // optional.
  EXPECT_FALSE(lines_.GetSpecificSymbolWOPayline(grid, BH::SCATTER, 5).has_value());
  EXPECT_EQ(ReelIconData::FindSpecificSymbol(grid, ToInt(BH::SCATTER)), 4);
}

TEST_F(PaylinesAssetTest, BadGridsAndLinesAreAuthoringErrors) {
  // The middle row has four cells while the lines read five columns, so the grid must be refused
  // before column 4 of that row is read.
  auto ragged = Cells({{BH::PIC1, BH::PIC1, BH::PIC1, BH::PIC1, BH::PIC1},
                       {BH::PIC1, BH::PIC1, BH::PIC1, BH::PIC1},
                       {BH::PIC1, BH::PIC1, BH::PIC1, BH::PIC1, BH::PIC1}});
  EXPECT_THROW(lines_.GetPayLine<BH>(ragged), std::invalid_argument);
  // The second line asks for row 4 in its third column. Parsing accepts it, since the height of
  // the grid is not known there; the fault shows only when the line meets a grid of three rows.
  lines_.input = "{1,1,1,1,1},{0,1,4,1,0}";
  lines_.ParsePaylines();
  const auto grid = Cells({{BH::PIC1, BH::PIC2, BH::PIC3, BH::PIC4, BH::PIC5},
                           {BH::PIC1, BH::PIC2, BH::PIC3, BH::PIC4, BH::PIC5},
                           {BH::PIC1, BH::PIC2, BH::PIC3, BH::PIC4, BH::PIC5}});
  EXPECT_THROW(lines_.GetPayLine<BH>(grid), std::invalid_argument);
}

TEST_F(PaylinesAssetTest, ResultsEqualByRowsAndSubsetsRemoved) {
  PayLineResult<BH> a, b, c;
  a.payLine = {1, 1, 1};
  a.symbolCode = BH::PIC1;
  b.payLine = {1, 1, 1};
  b.symbolCode = BH::HEART;
  c.payLine = {1, 1, 1, 0};
  // Equality looks at the rows alone, so PIC1 and HEART on the same rows count as equal. The hash
  // must then leave the symbol out too, or equal results would hash differently.
  EXPECT_TRUE(a.Equals(b));
  EXPECT_EQ(a.GetHashCode(), b.GetHashCode());
  EXPECT_FALSE(a.Equals(c));
  // The rows of a, {1,1,1}, are the start of c's {1,1,1,0}. RemoveSubsets edits the vector in
  // place and keeps the longer result.
  std::vector<PayLineResult<BH>> results{a, c};
  PaylinesScriptable::RemoveSubsets(results);
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0].payLine.size(), 4u);
  // CheckPaylines does not let wilds stand in: row 1 has PIC1, WILD, PIC1 and gives no line. Row 0
  // has four PIC2 in a run and gives four entries, and row 2 gives all five.
  std::vector<PaylineEnum<BH>> rows{{{BH::PIC2, BH::PIC2, BH::PIC2, BH::PIC2, BH::CLUB}},
                                    {{BH::PIC1, BH::WILD, BH::PIC1, BH::PIC1, BH::PIC1}},
                                    {{BH::CLUB, BH::CLUB, BH::CLUB, BH::CLUB, BH::CLUB}}};
  EXPECT_EQ(lines_.CheckPaylines(rows),
            (std::vector<std::vector<int32_t>>{{0, 0, 0, 0}, {2, 2, 2, 2, 2}}));
}

// Gives each test a folder laid out as the loader expects it, slots/<slot>/<name>.json below the
// root, with the slot called "t".
class AssetLoadingTest : public testing::Test {
 protected:
  void SetUp() override {
    root_ = std::filesystem::temp_directory_path() /
            ("slot_assets_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Creates the whole chain at once, including the extra level that appears when the name of a
    // parameterised test contains a slash.
    std::filesystem::create_directories(root_ / "slots" / "t");
  }
  void TearDown() override { std::filesystem::remove_all(root_); }
  void Write(const std::string& name, const std::string& text) {
    // The stream is a temporary, so it is flushed and closed at the end of this statement and the
    // file is complete before a Load reads it.
    std::ofstream(root_ / "slots" / "t" / (name + ".json")) << text;
  }
  std::filesystem::path root_;
};

TEST_F(AssetLoadingTest, LoadsRecordsByNameWithFieldNamesAsKeys) {
  Write("paytable", R"({"payTableData":[{"slotSymbol":"PIC1","lineWinPays":[
      {"winCount":3,"payMultiplier":2},{"winCount":4,"payMultiplier":5},{"winCount":5,"payMultiplier":9}]}]})");
  // Inside the raw string the \n is a JSON escape, so the parsed text has a real line break
  // between the two lines, and ParsePaylines has to get past it.
  Write("paylines", R"({"input":"{1,1,1,1,1},\n{0,0,0,0,0}"})");
  Write("reels", R"({"symbols":["PIC1,WILD","SCAT"]})");
  Write("weights", R"({"symbol":"STACK","weightSymbols":[{"symbol":"PIC2","weight":4}]})");
  Write("config", R"({"SPEED":0.05,"MARGINE_Y":2,"SPIN_TIME":1,"TIME_BW_REELS":0.2,
      "MIN_REQUIRED_BALANCE":500,"autoSpinCount":[10,25]})");
  const SlotAssets assets(root_);
  EXPECT_EQ(assets.Load<GenericPayTableScriptable<FP>>("t", "paytable").GetPayoutData(FP::PIC1, 5),
            9);
  EXPECT_EQ(assets.Load<PaylinesScriptable>("t", "paylines").payLinesList.size(), 2u);
  EXPECT_EQ(assets.Load<GenericReelSetupScriptable<FP>>("t", "reels").reelSetupSymbols[1].symbols,
            std::vector<FP>{FP::SCAT});
  EXPECT_EQ(assets.Load<GenericSymbolWeightScriptable<FP>>("t", "weights").symbol, FP::STACK);
  EXPECT_EQ(assets.Load<SlotConfigSO>("t", "config").autoSpinCount, (std::vector<int32_t>{10, 25}));
}

TEST_F(AssetLoadingTest, FreeSpinRecordsLoadWithTheirFieldNames) {
  Write("options", R"({"freeReelSetupVsSymbolWeightData":[{"reelSetupScriptable":{"symbols":
      ["WILD,STACK","SCAT"]},"weightSymbolsScriptable":{"symbol":"STACK","weightSymbols":
      [{"symbol":"PIC1","weight":2}]}}]})");
  Write("info", R"({"freeGameOptions":[{"totalWilds":9,"multiplier":2},{"totalWilds":5,
      "multiplier":3},{"totalWilds":1,"multiplier":5}],"mysteryOptions":[{"totalWilds":0,
      "multiplier":10}]})");
  // Keys must match the field names letter by letter, jackpotMultuplier included; correcting the
  // spelling on one side only would stop the assets from loading.
  Write("tiers", R"({"FreeSpinVsJackpotData":[{"minWild":3,"maxWild":5,"jackpotMultuplier":4}]})");
  Write("burger", R"({"totalItemCount":8,"freeSpinReward":[{"itemsCollectCount":4,
      "rewardFreeSpinIncreament":2,"wildX":5}]})");
  const SlotAssets assets(root_);
  const auto options = assets.Load<FPFreeReelSetupVsSymbolWeightScriptable>("t", "options");
  ASSERT_EQ(options.freeReelSetupVsSymbolWeightData.size(), 1u);
  const auto& option = options.freeReelSetupVsSymbolWeightData[0];
  // The strip text sits inside a nested record here, and it has to be parsed into codes just as
  // for a reel asset loaded on its own.
  EXPECT_EQ(option.reelSetupScriptable.reelSetupSymbols[0].symbols,
            (std::vector<FP>{FP::WILD, FP::STACK}));
  EXPECT_EQ(option.weightSymbolsScriptable.symbol, FP::STACK);
  const auto info = assets.Load<FPFreeSpinJackpotInfoScriptable>("t", "info").ToMath();
  // One index runs through both lists: 0 to 2 are the three free game options, and 3 goes past
  // them into the mystery list.
  EXPECT_EQ(info.Option(2).multiplier, 5);
  EXPECT_EQ(info.Option(3).multiplier, 10);  // the first mystery outcome
  EXPECT_EQ(info.Option(0).totalWilds, 9);
  const auto tiers = assets.Load<BHFreeSpinVsJackpotScriptable>("t", "tiers").FreeSpinVsJackpotData;
  ASSERT_EQ(tiers.size(), 1u);
  EXPECT_EQ(tiers[0].minWild, 3);
  EXPECT_EQ(tiers[0].maxWild, 5);
  EXPECT_EQ(tiers[0].jackpotMultuplier, 4);
  const auto burger = assets.Load<GKFreeSpinSettings>("t", "burger");
  EXPECT_EQ(burger.totalItemCount, 8);
  ASSERT_EQ(burger.freeSpinReward.size(), 1u);
  EXPECT_EQ(burger.freeSpinReward[0].itemsCollectCount, 4);
  EXPECT_EQ(burger.freeSpinReward[0].rewardFreeSpinIncreament, 2);
  EXPECT_EQ(burger.freeSpinReward[0].wildX, 5);
}

struct BadAssetCase {
  const char* name;
  const char* text;  // nullptr: no file
  const char* error;
};

// The fixture already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would add a second Test base.
class BadAssetTest : public AssetLoadingTest, public testing::WithParamInterface<BadAssetCase> {};

TEST_P(BadAssetTest, FaultNamesTheFile) {
  if (GetParam().text) Write("paytable", GetParam().text);
  try {
    SlotAssets(root_).Load<GenericPayTableScriptable<FP>>("t", "paytable");
    FAIL() << "loaded";
  } catch (const AssetError& e) {
    const std::string what = e.what();
    EXPECT_NE(what.find("paytable.json"), std::string::npos) << what;
    EXPECT_NE(what.find(GetParam().error), std::string::npos) << what;
  }
}

// Each message must contain the file name plus a fragment that tells the faults apart. An empty
// object is valid JSON and is still refused, because payTableData is not optional.
INSTANTIATE_TEST_SUITE_P(
    Faults, BadAssetTest,
    testing::Values(BadAssetCase{"missing_file", nullptr, "cannot open"},
                    BadAssetCase{"bad_json", "{\"payTableData\": [", "parse"},
                    BadAssetCase{"missing_field", "{}", "payTableData"},
                    BadAssetCase{"unknown_code",
                                 R"({"payTableData":[{"slotSymbol":"PIC9","lineWinPays":[]}]})",
                                 "\"PIC9\" names no FiestaParadeSymbolCode"}),
    [](const auto& info) { return info.param.name; });

TEST(SlotAssetsTest, AssetNamesCannotLeaveTheSlotFolder) {
  const SlotAssets assets("/tmp");
  // Both parts of the path are checked, the asset name here and the slot folder on the next line,
  // as either could climb out with "..".
  EXPECT_THROW(assets.PathOf("fp", "../secret"), AssetError);
  EXPECT_THROW(assets.PathOf("..", "x"), AssetError);
  EXPECT_EQ(assets.PathOf("fp", "paylines"), std::filesystem::path("/tmp/slots/fp/paylines.json"));
}

}  // namespace
}  // namespace Game::SlotEngine
