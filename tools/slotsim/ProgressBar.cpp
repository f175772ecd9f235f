/*
 * Redraws one line by returning to its start and writing over it, with trailing blanks to cover
 * leftovers of a slightly longer line. Update notes that something was drawn, and Finish ends the
 * line only then, so calling it without an update or twice adds no stray line.
 */
#include "tools/slotsim/ProgressBar.h"

#include <cmath>
#include <cstdio>

namespace Game::Slotsim {

std::string ProgressBar::ShortCount(double value) {
  char buf[32];
  if (value >= 1e9) {
    std::snprintf(buf, sizeof buf, "%.2fG", value / 1e9);
  } else if (value >= 1e6) {
    std::snprintf(buf, sizeof buf, "%.1fM", value / 1e6);
  } else if (value >= 1e3) {
    std::snprintf(buf, sizeof buf, "%.0fk", value / 1e3);
  } else {
    std::snprintf(buf, sizeof buf, "%.0f", value);
  }
  return buf;
}

std::string ProgressBar::Duration(double seconds) {
  // Rounding comes before the choice of format, so 59.6 becomes 60 and prints "1m00s". Negative
  // times count as 0.
  const auto s = static_cast<long long>(std::llround(std::max(0.0, seconds)));
  char buf[32];
  if (s >= 3600) {
    // Seconds are dropped from an hour on: 3725 gives 3725 / 3600 = 1 and 62 % 60 = 2, so "1h02m".
    std::snprintf(buf, sizeof buf, "%lldh%02lldm", s / 3600, s / 60 % 60);
  } else if (s >= 60) {
    std::snprintf(buf, sizeof buf, "%lldm%02llds", s / 60, s % 60);
  } else {
    std::snprintf(buf, sizeof buf, "%llds", s);
  }
  return buf;
}

void ProgressBar::Update(int64_t done, int64_t total, double seconds) {
  constexpr int kWidth = 30;
  // A total of 0 counts as complete, which also avoids dividing by it.
  const double share = total > 0 ? static_cast<double>(done) / static_cast<double>(total) : 1.0;
  // Truncation fills the last cell only when done reaches total; half way gives 15 of 30.
  const int filled = static_cast<int>(share * kWidth);
  const double rate = seconds > 0 ? static_cast<double>(done) / seconds : 0;
  const double left = rate > 0 ? static_cast<double>(total - done) / rate : 0;
  std::string bar(static_cast<size_t>(filled), '#');
  bar.resize(kWidth, '.');
  char pct[16];
  std::snprintf(pct, sizeof pct, "%5.1f%%", 100 * share);
  *out_ << "\r" << label_ << " [" << bar << "] " << pct << "  " << ShortCount(rate) << " "
        << unit_ << "/s  " << (done < total ? Duration(left) + " left" : "done in " + Duration(seconds))
        << "   " << std::flush;
  drawn_ = true;
}

void ProgressBar::Finish() {
  if (drawn_) *out_ << "\n" << std::flush;
  drawn_ = false;
}

}  // namespace Game::Slotsim
