/*
 * Turns script text into a list of checked commands that the player can run without looking at the
 * text again. Each line is cut at '#', split into words and matched on its first word; the words
 * decide whether the form is right, while paths are cut from the line itself to keep their inner
 * spaces. The first wrong line ends the parse and no commands are returned. Loading a file just
 * reads it whole and hands it to the same parser.
 */
#include "app/AutoplayScript.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <fstream>
#include <sstream>

namespace {

std::vector<std::string> Words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

// The whole word must be a number: "1.5s" fails at the s. from_chars ignores the locale, so the
// decimal sign is a point everywhere.
bool Num(const std::string& s, double& out) {
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc{} && end == s.data() + s.size();
}

// The text after the first `skip` words, as written (paths may hold spaces).
std::string Rest(const std::string& line, int skip) {
  // Each round skips the spaces before a word and then the word. "tap Menu/Play Button " with skip
  // 1 gives "Menu/Play Button"; a skip of 0 just trims both ends.
  size_t i = 0;
  for (int w = 0; w < skip; ++w) {
    while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
    while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) ++i;
  }
  while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
  // Trimming the end also drops the space left before a removed comment, and the carriage return
  // of a Windows line ending.
  size_t end = line.size();
  while (end > i && std::isspace(static_cast<unsigned char>(line[end - 1]))) --end;
  return line.substr(i, end - i);
}

}  // namespace

// Takes a copy because it lowers the case in place. The arithmetic below needs A to Z, Num0 to
// Num9 and F1 to F12 to be consecutive in engine::Key; reordering that enum would break it.
// Unknown names give Key::Unknown, which Parse reports as an error.
engine::Key AutoplayScript::KeyNamed(std::string name) {
  using engine::Key;
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (name.size() == 1 && name[0] >= 'a' && name[0] <= 'z')
    return static_cast<Key>(static_cast<int>(Key::A) + (name[0] - 'a'));
  if (name.size() == 1 && name[0] >= '0' && name[0] <= '9')
    return static_cast<Key>(static_cast<int>(Key::Num0) + (name[0] - '0'));
  // A lone "f" was already taken as the letter. "f5" gives n = 5 and so F1 + 4; "f13" is out of
  // range, falls through to the table and ends as Unknown.
  if (name.size() >= 2 && name[0] == 'f') {
    int n = 0;
    auto [end, ec] = std::from_chars(name.data() + 1, name.data() + name.size(), n);
    if (ec == std::errc{} && end == name.data() + name.size() && n >= 1 && n <= 12)
      return static_cast<Key>(static_cast<int>(Key::F1) + n - 1);
  }
  static const std::pair<const char*, Key> named[] = {
      {"escape", Key::Escape},       {"esc", Key::Escape},  {"back", Key::Escape},
      {"space", Key::Space},         {"enter", Key::Enter}, {"return", Key::Enter},
      {"backspace", Key::Backspace}, {"tab", Key::Tab},     {"left", Key::Left},
      {"right", Key::Right},         {"up", Key::Up},       {"down", Key::Down}};
  for (const auto& [n, k] : named)
    if (name == n) return k;
  return Key::Unknown;
}

std::optional<std::vector<AutoplayCommand>> AutoplayScript::Parse(const std::string& source,
                                                                  std::string& error) {
  std::vector<AutoplayCommand> out;
  std::istringstream in(source);
  int lineNo = 0;
  for (std::string raw; std::getline(in, raw);) {
    ++lineNo;
    // Without a '#', find gives npos and substr keeps the whole line. A path can't contain '#',
    // since the rest of the line is dropped.
    std::string line = raw.substr(0, raw.find('#'));
    const auto w = Words(line);
    if (w.empty()) continue;
    auto bad = [&](const std::string& why) {
      error = "autoplay line " + std::to_string(lineNo) + ": " + why + ": " + Rest(raw, 0);
      return std::nullopt;
    };
    AutoplayCommand c;
    c.line = lineNo;
    const std::string& cmd = w[0];
    double a = 0, b = 0, x = 0, y = 0;
    if (cmd == "wait") {
      if (w.size() != 2 || !Num(w[1], c.seconds) || c.seconds < 0) return bad("wait SECONDS");
      c.kind = AutoplayCommand::Kind::Wait;
    } else if (cmd == "tap") {
      // Two numbers and nothing else mean a point; anything longer or not numeric is a path, so
      // "tap 10 20" is a point and "tap 10 20 30" a path.
      if (w.size() == 3 && Num(w[1], a) && Num(w[2], b)) {
        c.kind = AutoplayCommand::Kind::TapPoint;
        c.from = {static_cast<float>(a), static_cast<float>(b)};
      } else if (w.size() >= 2) {
        c.kind = AutoplayCommand::Kind::TapPath;
        c.text = Rest(line, 1);
      } else {
        return bad("tap PATH or tap X Y");
      }
    } else if (cmd == "tap-if") {
      if (w.size() < 2) return bad("tap-if PATH");
      c.kind = AutoplayCommand::Kind::TapIfShown;
      c.text = Rest(line, 1);
    } else if (cmd == "press") {
      if (w.size() != 2) return bad("press KEY");
      c.kind = AutoplayCommand::Kind::Press;
      c.key = KeyNamed(w[1]);
      if (c.key == engine::Key::Unknown) return bad("unknown key " + w[1]);
    } else if (cmd == "drag") {
      if ((w.size() != 5 && w.size() != 6) || !Num(w[1], a) || !Num(w[2], b) || !Num(w[3], x) ||
          !Num(w[4], y))
        return bad("drag X1 Y1 X2 Y2 [SECONDS]");
      c.kind = AutoplayCommand::Kind::Drag;
      c.from = {static_cast<float>(a), static_cast<float>(b)};
      c.to = {static_cast<float>(x), static_cast<float>(y)};
      c.seconds = 0.3;
      // Zero is refused because the player divides the elapsed time by this.
      if (w.size() == 6 && (!Num(w[5], c.seconds) || c.seconds <= 0)) return bad("drag SECONDS");
    } else if (cmd == "wait-for") {
      if (w.size() < 2) return bad("wait-for PATH");
      c.kind = AutoplayCommand::Kind::WaitFor;
      c.text = Rest(line, 1);
      // How long the player waits, in seconds, before the command fails; the script can't change
      // it.
      c.seconds = 10;
    } else if (cmd == "screenshot") {
      if (w.size() < 2) return bad("screenshot PATH");
      c.kind = AutoplayCommand::Kind::Screenshot;
      c.text = Rest(line, 1);
    } else if (cmd == "dev") {
      if (w.size() < 2) return bad("dev ACTION");
      c.kind = AutoplayCommand::Kind::Dev;
      c.text = Rest(line, 1);
    } else if (cmd == "quit") {
      if (w.size() != 1) return bad("quit takes nothing");
      c.kind = AutoplayCommand::Kind::Quit;
    } else if (cmd == "crash") {
      if (w.size() != 1) return bad("crash takes nothing");
      c.kind = AutoplayCommand::Kind::Crash;
    } else {
      return bad("unknown command " + cmd);
    }
    out.push_back(std::move(c));
  }
  // A script of blank lines and comments is valid and gives an empty list, not nullopt.
  return out;
}

std::optional<std::vector<AutoplayCommand>> AutoplayScript::Load(const std::string& path,
                                                                 std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = "cannot read autoplay script " + path;
    return std::nullopt;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  return Parse(ss.str(), error);
}
