/*
 * Turns the command line into one options struct in a single pass from left to right, stopping at
 * the first wrong argument with the reason in `error`. The seed, the frame rate and the developer
 * sign-in name are checked here; paths, scene names and cheat texts are stored as given, even when
 * empty. A repeated flag overwrites its earlier value. The start seed is worked out later, on
 * demand, from the parsed result.
 */
#include "app/AppOptions.h"

#include <charconv>
#include <random>

#include "game/backend/auth/DevSignInLogin.h"

namespace {

// True only when the whole text is one number that fits T. "60x" fails because reading stops at
// the x; empty text, a leading space or a plus sign fails too, as does a minus for an unsigned T.
template <class T>
bool Number(const std::string& text, T& out) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc{} && end == text.data() + text.size();
}

}  // namespace

std::optional<AppOptions> AppOptions::Parse(const std::vector<std::string>& args,
                                            std::string& error) {
  AppOptions o;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Both "--flag value" and "--flag=value".
    std::string flag = a, value;
    bool hasValue = false;
    // Splits at the first '=', so the value may hold more of them: "--scene=A=B" gives the flag
    // "--scene" and the value "A=B".
    if (const size_t eq = a.find('='); a.starts_with("--") && eq != std::string::npos) {
      flag = a.substr(0, eq);
      value = a.substr(eq + 1);
      hasValue = true;
    }
    // Has to run before `value` is used. Taking the next argument also moves `i` past it, so the
    // loop does not read it again as a flag. After "--flag=" the value counts as given, though it
    // is empty.
    auto need = [&]() -> bool {
      if (hasValue) return true;
      if (i + 1 >= args.size()) {
        error = flag + " needs a value";
        return false;
      }
      value = args[++i];
      return true;
    };
    if (flag == "--headless") {
      o.headless = true;
    } else if (flag == "--help" || flag == "-h") {
      // Help is just recorded: parsing goes on, so a wrong argument after it still makes the whole
      // parse fail.
      o.help = true;
    } else if (flag == "--data-dir") {
      if (!need()) return std::nullopt;
      o.dataDir = value;
    } else if (flag == "--seed") {
      uint64_t s = 0;
      if (!need()) return std::nullopt;
      if (!Number(value, s))
        return error = "--seed wants a whole number, not " + value, std::nullopt;
      o.seed = s;
    } else if (flag == "--backend") {
      if (!need()) return std::nullopt;
      o.backendUrl = value;
    } else if (flag == "--autoplay") {
      if (!need()) return std::nullopt;
      o.autoplay = value;
    } else if (flag == "--screenshot") {
      if (!need()) return std::nullopt;
      o.screenshot = value;
    } else if (flag == "--fps") {
      if (!need()) return std::nullopt;
      // Number writes straight into o.fps, even a value out of range, but then nullopt is returned
      // and `o` is dropped with it.
      if (!Number(value, o.fps) || o.fps < 1 || o.fps > 1000)
        return error = "--fps wants a number from 1 to 1000, not " + value, std::nullopt;
    } else if (flag == "--assets") {
      if (!need()) return std::nullopt;
      o.assetsDir = value;
    } else if (flag == "--scene") {
      if (!need()) return std::nullopt;
      o.scene = value;
    } else if (flag == "--log") {
      o.log = true;
    } else if (flag == "--dev") {
      o.dev = true;
    } else if (flag == "--cheat-grid") {
      if (!need()) return std::nullopt;
      o.cheatGrid = value;
    } else if (flag == "--dev-signin") {
      if (!need()) return std::nullopt;
      if (!Game::Modules::Auth::DevSignInLogin::IsValidName(value))
        return error = "--dev-signin wants a name of 1 to 32 letters, digits, '_' or '-', not " +
                       value,
               std::nullopt;
      o.devSignIn = value;
    } else if (flag == "--cheat-extra") {
      if (!need()) return std::nullopt;
      o.cheatExtra = value;
    } else {
      error = "unknown option " + a + " (see --help)";
      return std::nullopt;
    }
  }
  return o;
}

// An optional tells "--seed 0" from no seed at all. Without one, two 32-bit draws fill the upper
// and lower halves, and each call gives a new value, so a caller that needs it twice must keep it.
uint64_t AppOptions::StartSeed() const {
  if (seed) return *seed;
  std::random_device device;
  return (static_cast<uint64_t>(device()) << 32) ^ device();
}

std::string AppOptions::Usage() {
  return "usage: lumora-mini [options]\n"
         "  --headless         run without a window\n"
         "  --data-dir DIR     keep saved data in DIR\n"
         "  --seed N           seed the random generator\n"
         "  --backend URL      use the game backend at URL (default: embedded)\n"
         "  --autoplay FILE    play a script of taps, keys and waits (see README)\n"
         "  --screenshot PATH  save a PNG when the script ends, then exit\n"
         "  --fps N            frame-rate cap (default 60)\n"
         "  --assets DIR       read baked art and sound from DIR\n"
         "  --scene NAME       start in scene NAME (Init, Login, Menu, FiestaParade, Test, ...) instead of Init\n"
         "  --log              keep the log output on (it is off in the game)\n"
         "  --dev              open the developer panel over the game (F12 shows and hides it)\n"
         "  --cheat-grid ROWS  slots stop on ROWS: \"R0;R1;R2\", cells by code or name,\n"
         "                     e.g. \"SCAT,PIC1,SCAT,H,SCAT;...\" (development)\n"
         "  --cheat-extra CODE GrillKing's extra reel stops on CODE (development); with\n"
         "                     CODE,CODE,... the free spins take one each in turn\n"
         "  --dev-signin NAME  sign in as the developer's stand-in Google user \"dev-NAME\"\n"
         "                     (development; the top bar shows DEV)\n";
}
