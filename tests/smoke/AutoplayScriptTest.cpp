/*
 * Pins down what the autoplay parser accepts, which fields each command fills and the exact
 * wording of its errors. Parse takes a whole script as one string and returns either the list of
 * commands or nothing, with the reason in the error string. No command is carried out here.
 */
#include <gtest/gtest.h>

#include "app/AutoplayScript.h"

namespace {

using Kind = AutoplayCommand::Kind;

TEST(AutoplayScriptTest, ReadsEveryCommand) {
  std::string error;
  auto script = AutoplayScript::Parse(
      "# a comment\n"
      "wait 1.5\n"
      "tap Canvas/Popup/Ok Button   # paths may hold spaces\n"
      "tap 960 540\n"
      "\n"
      "press escape\n"
      "drag 10 20 30 40 0.5\n"
      "drag 1 2 3 4\n"
      "wait-for Canvas/Menu\n"
      "screenshot out/menu.png\n"
      "quit\n"
      "tap-if Canvas/Popup/Start Button\n"
      "crash\n",
      error);
  ASSERT_TRUE(script) << error;
  // The 13 source lines give 11 commands, because the comment line and the blank line yield none.
  // The indices below therefore count commands, not lines.
  ASSERT_EQ(script->size(), 11u);
  const auto& s = *script;
  EXPECT_EQ(s[0].kind, Kind::Wait);
  EXPECT_DOUBLE_EQ(s[0].seconds, 1.5);
  EXPECT_EQ(s[1].kind, Kind::TapPath);
  // The path keeps its inner space but loses the trailing comment and the blanks before it.
  EXPECT_EQ(s[1].text, "Canvas/Popup/Ok Button");
  // The second command stands on the third line: line numbers start at 1 and include the comment
  // line.
  EXPECT_EQ(s[1].line, 3);
  // The same word tap gives a point instead of a path when two numbers follow it.
  EXPECT_EQ(s[2].kind, Kind::TapPoint);
  EXPECT_EQ(s[2].from, (engine::Vec2{960, 540}));
  EXPECT_EQ(s[3].key, engine::Key::Escape);
  EXPECT_EQ(s[4].to, (engine::Vec2{30, 40}));
  EXPECT_DOUBLE_EQ(s[4].seconds, 0.5);
  EXPECT_DOUBLE_EQ(s[5].seconds, 0.3) << "drags take 0.3 s unless told";
  EXPECT_EQ(s[6].kind, Kind::WaitFor);
  EXPECT_EQ(s[7].text, "out/menu.png");
  EXPECT_EQ(s[8].kind, Kind::Quit);
  EXPECT_EQ(s[9].kind, Kind::TapIfShown);
  EXPECT_EQ(s[9].text, "Canvas/Popup/Start Button");
  EXPECT_EQ(s[10].kind, Kind::Crash);
}

TEST(AutoplayScriptTest, WrongLinesAreNamedByNumber) {
  const struct {
    const char* source;
    const char* error;
  } cases[] = {
      {"wait\n", "autoplay line 1: wait SECONDS: wait"},
      {"wait -1\n", "autoplay line 1: wait SECONDS: wait -1"},
      {"\n\npress Hyper\n", "autoplay line 3: unknown key Hyper: press Hyper"},
      {"drag 1 2 3\n", "autoplay line 1: drag X1 Y1 X2 Y2 [SECONDS]: drag 1 2 3"},
      {"jump 3\n", "autoplay line 1: unknown command jump: jump 3"},
      {"quit now\n", "autoplay line 1: quit takes nothing: quit now"},
      {"dev\n", "autoplay line 1: dev ACTION: dev"},
      {"tap-if\n", "autoplay line 1: tap-if PATH: tap-if"},
      {"crash 9\n", "autoplay line 1: crash takes nothing: crash 9"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(AutoplayScript::Parse(c.source, error)) << c.source;
    EXPECT_EQ(error, c.error);
  }
}

TEST(AutoplayScriptTest, ADevLineKeepsItsWholeAction) {
  std::string error;
  auto script =
      AutoplayScript::Parse("dev grid SCAT,H,SCAT,C,SCAT;H,D,C,S,H;C,S,D,H,D  # forced\n", error);
  ASSERT_TRUE(script) << error;
  ASSERT_EQ(script->size(), 1u);
  EXPECT_EQ((*script)[0].kind, Kind::Dev);
  // Everything after the word dev stays one string, including the space, commas and semicolons;
  // only the comment and the blanks before it go.
  EXPECT_EQ((*script)[0].text, "grid SCAT,H,SCAT,C,SCAT;H,D,C,S,H;C,S,D,H,D");
}

TEST(AutoplayScriptTest, KeyNames) {
  EXPECT_EQ(AutoplayScript::KeyNamed("T"), engine::Key::T);
  EXPECT_EQ(AutoplayScript::KeyNamed("7"), engine::Key::Num7);
  EXPECT_EQ(AutoplayScript::KeyNamed("f12"), engine::Key::F12);
  // Back is a second name for Escape, and a name that matches no key gives Unknown.
  EXPECT_EQ(AutoplayScript::KeyNamed("Back"), engine::Key::Escape);
  EXPECT_EQ(AutoplayScript::KeyNamed("F13"), engine::Key::Unknown);
}

}  // namespace
