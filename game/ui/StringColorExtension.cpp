/*
 * Builds rich-text markup by joining an opening tag, the text and a closing tag. The colour
 * methods differ just in the code they pass to Colored, while ToBold, ToItalic and ToSize write
 * their own tags. Each call returns a new string and leaves its argument alone.
 */
#include "game/ui/StringColorExtension.h"

// The text goes in unchanged, so markup already inside it stays active and wrappers can be nested:
// ToBold(ToRed("x")) gives "<b><color=#ff0000ff>x</color></b>". An empty text still gets both
// tags.
std::string StringColorExtension::Colored(const std::string& text, const char* tag) {
  return std::string("<color=") + tag + ">" + text + "</color>";
}

std::string StringColorExtension::ToAqua(const std::string& t) {
  return Colored(t, "#00ffffff");
}
std::string StringColorExtension::ToBlack(const std::string& t) {
  return Colored(t, "#000000ff");
}
std::string StringColorExtension::ToBlue(const std::string& t) {
  return Colored(t, "#0000ffff");
}
std::string StringColorExtension::ToBrown(const std::string& t) {
  return Colored(t, "#a52a2aff");
}
std::string StringColorExtension::ToCyan(const std::string& t) {
  return Colored(t, "#00ffffff");
}
std::string StringColorExtension::ToDarkBlue(const std::string& t) {
  return Colored(t, "#0000a0ff");
}
std::string StringColorExtension::ToFuchsia(const std::string& t) {
  return Colored(t, "#ff00ffff");
}
// Half-strength green, 0x80 = 128 of 255; ToLime is the one that uses full green.
std::string StringColorExtension::ToGreen(const std::string& t) {
  return Colored(t, "#008000ff");
}
std::string StringColorExtension::ToLightGreen(const std::string& t) {
  return Colored(t, "#bfff00ff");
}
std::string StringColorExtension::ToLightGreen2(const std::string& t) {
  return Colored(t, "#ccff00ff");
}
std::string StringColorExtension::ToGrey(const std::string& t) {
  return Colored(t, "#808080ff");
}
std::string StringColorExtension::ToLightBlue(const std::string& t) {
  return Colored(t, "#add8e6ff");
}
std::string StringColorExtension::ToLime(const std::string& t) {
  return Colored(t, "#00ff00ff");
}
std::string StringColorExtension::ToMagenta(const std::string& t) {
  return Colored(t, "#ff00ffff");
}
std::string StringColorExtension::ToMaroon(const std::string& t) {
  return Colored(t, "#800000ff");
}
// Darker than ToDarkBlue: the blue channel is 0x80 = 128 here against 0xa0 = 160 there.
std::string StringColorExtension::ToNavy(const std::string& t) {
  return Colored(t, "#000080ff");
}
std::string StringColorExtension::ToOlive(const std::string& t) {
  return Colored(t, "#808000ff");
}
std::string StringColorExtension::ToOrange(const std::string& t) {
  return Colored(t, "#ffa500ff");
}
std::string StringColorExtension::ToPurple(const std::string& t) {
  return Colored(t, "#800080ff");
}
std::string StringColorExtension::ToRed(const std::string& t) {
  return Colored(t, "#ff0000ff");
}
std::string StringColorExtension::ToSilver(const std::string& t) {
  return Colored(t, "#c0c0c0ff");
}
std::string StringColorExtension::ToTeal(const std::string& t) {
  return Colored(t, "#008080ff");
}
// The tag is written even for white, so the text stays white inside another colour's wrapper.
std::string StringColorExtension::ToWhite(const std::string& t) {
  return Colored(t, "#ffffffff");
}
std::string StringColorExtension::ToYellow(const std::string& t) {
  return Colored(t, "#ffff00ff");
}

std::string StringColorExtension::ToBold(const std::string& t) {
  return "<b>" + t + "</b>";
}
std::string StringColorExtension::ToItalic(const std::string& t) {
  return "<i>" + t + "</i>";
}
// The size is written as a plain decimal with no unit: ToSize("Hi", 30) gives
// "<size=30>Hi</size>".
std::string StringColorExtension::ToSize(const std::string& t, int size) {
  return "<size=" + std::to_string(size) + ">" + t + "</size>";
}
