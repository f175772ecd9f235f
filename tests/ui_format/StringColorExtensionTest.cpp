/*
 * Checks the rich-text tags put around a string by two classes that share one name, one in the
 * global namespace and one in Game::Utility. An alias for the second keeps them apart. The colours
 * run through a table of function pointers, and the other wrappers are called directly.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/ui/StringColorExtension.h"
#include "game/ui/utility/StringColorExtension.h"

namespace {

using GameColors = Game::Utility::StringColorExtension;
using Wrap = std::string (*)(const std::string&);

// The name is only printed when a case fails; the function pointer does the work. Entries must
// take just the text, so ToSize, which also needs a number, cannot be listed.
struct ColorCase {
  const char* name;
  Wrap wrap;
  const char* tag;
};

TEST(StringColorExtensionTest, EachColourWrapsTheTextInItsTag) {
  // Tags are compared letter by letter, including case and length. ToAsh is the one entry from the
  // second class, and its tag has six upper-case digits where the others have eight in lower case.
  // Some colours share a tag, such as aqua with cyan and fuchsia with magenta.
  const ColorCase cases[] = {
      {"ToAqua", &StringColorExtension::ToAqua, "#00ffffff"},
      {"ToBlack", &StringColorExtension::ToBlack, "#000000ff"},
      {"ToBlue", &StringColorExtension::ToBlue, "#0000ffff"},
      {"ToBrown", &StringColorExtension::ToBrown, "#a52a2aff"},
      {"ToCyan", &StringColorExtension::ToCyan, "#00ffffff"},
      {"ToDarkBlue", &StringColorExtension::ToDarkBlue, "#0000a0ff"},
      {"ToFuchsia", &StringColorExtension::ToFuchsia, "#ff00ffff"},
      {"ToGreen", &StringColorExtension::ToGreen, "#008000ff"},
      {"ToLightGreen", &StringColorExtension::ToLightGreen, "#bfff00ff"},
      {"ToLightGreen2", &StringColorExtension::ToLightGreen2, "#ccff00ff"},
      {"ToGrey", &StringColorExtension::ToGrey, "#808080ff"},
      {"ToLightBlue", &StringColorExtension::ToLightBlue, "#add8e6ff"},
      {"ToLime", &StringColorExtension::ToLime, "#00ff00ff"},
      {"ToMagenta", &StringColorExtension::ToMagenta, "#ff00ffff"},
      {"ToMaroon", &StringColorExtension::ToMaroon, "#800000ff"},
      {"ToNavy", &StringColorExtension::ToNavy, "#000080ff"},
      {"ToOlive", &StringColorExtension::ToOlive, "#808000ff"},
      {"ToOrange", &StringColorExtension::ToOrange, "#ffa500ff"},
      {"ToPurple", &StringColorExtension::ToPurple, "#800080ff"},
      {"ToRed", &StringColorExtension::ToRed, "#ff0000ff"},
      {"ToSilver", &StringColorExtension::ToSilver, "#c0c0c0ff"},
      {"ToTeal", &StringColorExtension::ToTeal, "#008080ff"},
      {"ToWhite", &StringColorExtension::ToWhite, "#ffffffff"},
      {"ToYellow", &StringColorExtension::ToYellow, "#ffff00ff"},
      {"ToAsh", &GameColors::ToAsh, "#A1A1A1"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.wrap("Big Win"), std::string("<color=") + c.tag + ">Big Win</color>") << c.name;
}

TEST(StringColorExtensionTest, BothClassesWrapTheSameWay) {
  EXPECT_EQ(StringColorExtension::ToSize("Win", 40), "<size=40>Win</size>");
  EXPECT_EQ(GameColors::ToSize("Win", 40), "<size=40>Win</size>");
  EXPECT_EQ(GameColors::ToBold("x"), "<b>x</b>");
  EXPECT_EQ(StringColorExtension::ToItalic("x"), "<i>x</i>");
  // These two lines compare results with each other instead of with a fixed text, so they hold
  // whatever the tag is.
  EXPECT_EQ(GameColors::ToRed("x"), StringColorExtension::ToRed("x"));
  EXPECT_EQ(StringColorExtension::ToAqua("x"), StringColorExtension::ToCyan("x"));
  // The inner call runs first, so the size tag ends up inside the bold tag and the tags close in
  // reverse order.
  EXPECT_EQ(GameColors::ToBold(GameColors::ToSize("7", 12)), "<b><size=12>7</size></b>");
}

}  // namespace
