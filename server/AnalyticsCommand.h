#pragma once
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace server {

class Store;

// lumora-backend --db FILE analytics report --out DIR [--from DATE] [--to DATE] [--json]
//                [--slotsim-spins N]
// Writes DIR/index.html (and prints the figures as JSON with --json); dates are YYYY-MM-DD,
// inclusive UTC days. `words` starts after "analytics". Returns the exit status: 0, 1 when the
// store cannot be read, 2 for a bad command line (one line on `err`).
int RunAnalyticsCommand(const std::string& dbPath, const std::vector<std::string>& words,
                        std::ostream& out, std::ostream& err);
// The same over the store `open` gives (a PostgreSQL one, say); `open` may throw.
int RunAnalyticsCommand(const std::function<std::unique_ptr<Store>()>& open,
                        const std::vector<std::string>& words, std::ostream& out,
                        std::ostream& err);

}  // namespace server
