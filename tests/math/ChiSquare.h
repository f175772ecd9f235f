#pragma once
#include <cmath>
#include <vector>

namespace Game::Math::Testing {

// Pearson's statistic of observed counts against expected counts.
inline double ChiSquare(const std::vector<double>& observed, const std::vector<double>& expected) {
  double x = 0;
  for (size_t i = 0; i < observed.size(); ++i) {
    const double d = observed[i] - expected[i];
    x += d * d / expected[i];
  }
  return x;
}

// Upper 0.1 % point of the chi-square distribution (Wilson-Hilferty), for `df` degrees.
inline double ChiSquareLimit(int df) {
  const double z = 3.09;
  const double k = 2.0 / (9.0 * df);
  return df * std::pow(1 - k + z * std::sqrt(k), 3);
}

}  // namespace Game::Math::Testing
