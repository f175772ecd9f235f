/*
 * Turns the words after "analytics" into a report page: it parses the options, reads the store
 * inside one read transaction, adds the simulated returns and writes the page. The overload that
 * takes a path only supplies a function that opens the SQLite file; the other overload does the
 * work. Bad words are refused with status 2 before the store is opened, and an exception after
 * that becomes one line on `err` and status 1.
 */
#include "server/AnalyticsCommand.h"

#include <filesystem>
#include <optional>

#include "server/AnalyticsReport.h"
#include "server/AnalyticsReportPage.h"
#include "server/SlotsimReturns.h"
#include "server/SqliteStore.h"

namespace server {
namespace {

constexpr std::int64_t kDefaultSlotsimSpins = 2'000'000;

int Usage(std::ostream& err, const std::string& problem) {
  err << "lumora-backend analytics: " << problem
      << "\nusage: lumora-backend --db FILE analytics report --out DIR [--from YYYY-MM-DD] "
         "[--to YYYY-MM-DD] [--json] [--slotsim-spins N]\n";
  return 2;
}

}  // namespace

int RunAnalyticsCommand(const std::string& dbPath, const std::vector<std::string>& words,
                        std::ostream& out, std::ostream& err) {
  return RunAnalyticsCommand(
      [&dbPath]() -> std::unique_ptr<Store> {
        if (!std::filesystem::exists(dbPath)) throw std::runtime_error("no database at " + dbPath);
        return std::make_unique<SqliteStore>(dbPath, Database::Role::Reader);
      },
      words, out, err);
}

int RunAnalyticsCommand(const std::function<std::unique_ptr<Store>()>& open,
                        const std::vector<std::string>& words, std::ostream& out,
                        std::ostream& err) {
  if (words.empty() || words[0] != "report") return Usage(err, "the command is 'report'");
  std::string outDir;
  std::optional<std::int64_t> from, to;
  bool json = false;
  std::int64_t spins = kDefaultSlotsimSpins;
  for (std::size_t i = 1; i < words.size(); ++i) {
    const std::string& w = words[i];
    // An option that needs a value but comes last falls through to the unknown argument refusal.
    const bool hasValue = i + 1 < words.size();
    if (w == "--out" && hasValue) {
      outDir = words[++i];
    } else if ((w == "--from" || w == "--to") && hasValue) {
      auto day = AnalyticsReport::ParseDay(words[++i]);
      // `w` still names the option here, while `words[i]` is by now its value.
      if (!day) return Usage(err, w + " needs a date YYYY-MM-DD, not '" + words[i] + "'");
      (w == "--from" ? from : to) = day;
    } else if (w == "--json") {
      json = true;
    } else if (w == "--slotsim-spins" && hasValue) {
      try {
        std::size_t used = 0;
        spins = std::stoll(words[++i], &used);
        // stoll stops at the first character it cannot use, so `used` exposes a tail: for 12x it
        // is 2 against a size of 3.
        if (used != words[i].size() || spins < 0) throw std::invalid_argument("spins");
      } catch (const std::exception&) {
        return Usage(err, "--slotsim-spins needs a count of 0 or more");
      }
    } else {
      return Usage(err, "unknown argument '" + w + "'");
    }
  }
  if (outDir.empty()) return Usage(err, "--out DIR is required");
  if (from && to && *from > *to) return Usage(err, "--from is after --to");
  try {
    std::unique_ptr<Store> store = open();
    store->BeginRead();
    AnalyticsReport report = AnalyticsReport::Compute(*store, from, to);
    // The read ends before the simulation, which gets only the report and the spin count, so a
    // long run does not hold the transaction open.
    store->Commit();
    FillSimulatedReturns(report, spins);
    const std::string page = AnalyticsReportPage::Write(report, outDir);
    if (json) {
      out << report.ToJson().dump(2) << "\n";
    } else {
      out << "wrote " << page << " (" << report.events << " events, " << report.players
          << " players)\n";
    }
    return 0;
  } catch (const std::exception& error) {
    err << "lumora-backend analytics: " << error.what() << "\n";
    return 1;
  }
}

}  // namespace server
