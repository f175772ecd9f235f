#pragma once
#include <string>

#include "server/AnalyticsReport.h"

namespace server {

// The report as one self-contained HTML page (inline style, SVG charts, no script, nothing
// fetched).
class AnalyticsReportPage {
 public:
  static std::string Html(const AnalyticsReport& report);
  // Writes DIR/index.html (DIR is created); throws std::runtime_error when it cannot.
  static std::string Write(const AnalyticsReport& report, const std::string& dir);
};

}  // namespace server
