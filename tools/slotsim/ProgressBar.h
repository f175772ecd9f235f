#pragma once
#include <cstdint>
#include <ostream>
#include <string>

namespace Game::Slotsim {

// A one-line progress bar redrawn in place: share done, items per second and time left.
class ProgressBar {
 public:
  // `unit` names what is counted ("spins", "combinations").
  ProgressBar(std::ostream& out, std::string label, std::string unit)
      : out_(&out), label_(std::move(label)), unit_(std::move(unit)) {}

  // Redraws the bar for `done` of `total` after `seconds`.
  void Update(int64_t done, int64_t total, double seconds);
  // Ends the line.
  void Finish();

  // "12.3M", "850k", "42": a count per second in short form.
  static std::string ShortCount(double value);
  // "1h02m", "3m05s", "12s".
  static std::string Duration(double seconds);

 private:
  std::ostream* out_;
  std::string label_;
  std::string unit_;
  bool drawn_ = false;
};

}  // namespace Game::Slotsim
