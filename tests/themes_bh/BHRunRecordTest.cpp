/*
 * Checks that a run record comes back equal from its own JSON text, and that text with a missing,
 * mistyped or out-of-range field gives no record.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/themes/bh/BHRunRecord.h"

namespace BHTests {
namespace {

using Game::BH::BHRunRecord;

TEST(BHRunRecordTest, ARecordReadsBackAsItWasWritten) {
  // The second record's bet and win both exceed 32 bits, so narrowing either one on the way would
  // break the equality.
  const BHRunRecord records[] = {{{10, 0, 1, -1, 200}, 0},
                                 {{0, 23, 7, 4, 2'000'000'000'000}, 9'000'000'000}};
  for (const BHRunRecord& r : records) {
    EXPECT_EQ(BHRunRecord::FromJsonText(r.ToJsonText()), r) << r.ToJsonText();
  }
}

// Text that is not a whole record is none: the slot then starts the run over.
TEST(BHRunRecordTest, TextThatIsNotARecordReadsAsNone) {
  const std::string whole =
      R"("freeSpins":8,"wildCount":3,"level":2,"tier":0,"totalBet":200,"won":800)";
  // The intact text must parse first, or the rejections below could pass for an unrelated reason.
  ASSERT_TRUE(BHRunRecord::FromJsonText("{" + whole + "}"));
  // 4294967298 is 2^32 + 2, which cut to 32 bits would pass as level 2; 18446744073709551615 would
  // wrap to -1 as a signed 64-bit win.
  const char* cases[] = {
      "",
      "not json",
      "[1,2]",
      R"({"wildCount":3,"level":2,"tier":0,"totalBet":200,"won":800})",
      R"({"freeSpins":"8","wildCount":3,"level":2,"tier":0,"totalBet":200,"won":800})",
      R"({"freeSpins":8.5,"wildCount":3,"level":2,"tier":0,"totalBet":200,"won":800})",
      R"({"freeSpins":8,"wildCount":3,"level":4294967298,"tier":0,"totalBet":200,"won":800})",
      R"({"freeSpins":8,"wildCount":3,"level":2,"tier":0,"totalBet":1e30,"won":800})",
      R"({"freeSpins":8,"wildCount":3,"level":2,"tier":0,"totalBet":200,"won":-5})",
      R"({"freeSpins":8,"wildCount":3,"level":2,"tier":0,"totalBet":200,"won":18446744073709551615})",
  };
  for (const char* text : cases) EXPECT_FALSE(BHRunRecord::FromJsonText(text)) << text;
}

}  // namespace
}  // namespace BHTests
