/*
 * Declares stateless string helpers that can be called without an object and nested in one
 * another. The shared Colored helper is protected, so outside callers choose from the named
 * colours instead of passing a tag, and a new colour needs its own method here.
 */
#pragma once
#include <string>

// Rich-text wrappers for the text renderer and log lines: each colour wraps a text as
// "<color=#rrggbbaa>" + text + "</color>".
class StringColorExtension {
 public:
  static std::string ToAqua(const std::string& text);
  static std::string ToBlack(const std::string& text);
  static std::string ToBlue(const std::string& text);
  static std::string ToBrown(const std::string& text);
  // Gives the same result as ToAqua, since both use #00ffffff.
  static std::string ToCyan(const std::string& text);
  static std::string ToDarkBlue(const std::string& text);
  static std::string ToFuchsia(const std::string& text);
  static std::string ToGreen(const std::string& text);
  static std::string ToLightGreen(const std::string& text);
  // Slightly yellower than ToLightGreen: red is 0xcc = 204 here against 0xbf = 191, with green
  // full in both.
  static std::string ToLightGreen2(const std::string& text);
  static std::string ToGrey(const std::string& text);
  static std::string ToLightBlue(const std::string& text);
  static std::string ToLime(const std::string& text);
  // Gives the same result as ToFuchsia, since both use #ff00ffff.
  static std::string ToMagenta(const std::string& text);
  static std::string ToMaroon(const std::string& text);
  static std::string ToNavy(const std::string& text);
  static std::string ToOlive(const std::string& text);
  static std::string ToOrange(const std::string& text);
  static std::string ToPurple(const std::string& text);
  static std::string ToRed(const std::string& text);
  static std::string ToSilver(const std::string& text);
  static std::string ToTeal(const std::string& text);
  static std::string ToWhite(const std::string& text);
  static std::string ToYellow(const std::string& text);

  // "<b>" + text + "</b>".
  static std::string ToBold(const std::string& text);
  // "<i>" + text + "</i>".
  static std::string ToItalic(const std::string& text);
  // "<size=" + size + ">" + text + "</size>".
  static std::string ToSize(const std::string& text, int size);

 protected:
  // "<color=" + tag + ">" + text + "</color>".
  static std::string Colored(const std::string& text, const char* tag);
};
