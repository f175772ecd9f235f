/*
 * Turns one text line into a call on DevActions. The line is split at its first space into a verb
 * and an argument, and the argument is tried as an integer once, before the verb is matched.
 * Refusals from the action pass through unchanged, with their error text.
 */
#include "game/dev/DevCommand.h"

#include <charconv>
#include <chrono>
#include <cstdint>

#include "game/dev/DevActions.h"

namespace Game::Dev {

namespace {

// The whole text must be a number: "-5" passes, while "12x", "+5" and empty text fail. A failed
// call may still have written to out.
bool Integer(const std::string& text, int64_t& out) {
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end && !text.empty();
}

}  // namespace

bool DevCommand::Run(DevActions& actions, const std::string& line, std::string& error) {
  const size_t space = line.find(' ');
  const std::string verb = line.substr(0, space);
  std::string arg;
  if (space != std::string::npos) {
    // Extra spaces before the argument are skipped, but trailing ones stay in it, so "5 " is not
    // numeric.
    const size_t from = line.find_first_not_of(' ', space);
    if (from != std::string::npos) arg = line.substr(from);
  }
  int64_t n = 0;
  const bool numeric = Integer(arg, n);
  auto wants = [&](const char* what) {
    error = "dev " + verb + " wants " + what;
    return false;
  };
  if (verb == "burger") return arg.empty() ? actions.ForceCompleteBurger(error) : wants("nothing");
  // A grid from a script lasts for one spin.
  if (verb == "grid")
    return arg.empty() ? wants("rows R0;R1;R2") : actions.ForceGrid(arg, true, error);
  if (verb == "extra") return arg.empty() ? wants("a code") : actions.QueueExtraReel(arg, error);
  if (verb == "meter")
    return numeric ? actions.ForceMeterTier(static_cast<int>(n), error) : wants("a tier number");
  if (verb == "option")
    return numeric ? actions.ForceFreeSpinOption(static_cast<int>(n), error)
                   : wants("an option index");
  if (verb == "coins")
    return numeric ? DevActions::GrantCoins(n, error) : wants("a number of coins");
  if (verb == "balance")
    return numeric ? DevActions::SetBalance(n, error) : wants("a number of coins");
  if (verb == "clock") {
    if (!numeric) return wants("seconds");
    DevActions::MoveClock(std::chrono::seconds(n));
    return true;
  }
  error = "unknown developer action " + verb;
  return false;
}

}  // namespace Game::Dev
