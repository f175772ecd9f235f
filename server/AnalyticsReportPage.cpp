/*
 * Renders a computed report as one HTML page, with its style and SVG charts inline, and writes it
 * to index.html. Html builds the text from top to bottom, turning the report's figures into labels
 * and value lists that BarChart and RowChart draw. Number formats figures and coordinates alike,
 * and Escape makes names fit to stand in the markup. The report is only read here, so simulated
 * returns have to be filled in beforehand or their cells say that none was run. Write is the one
 * part that touches the disk.
 */
#include "server/AnalyticsReportPage.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <vector>

namespace server {
namespace {

// `values` runs parallel to the labels given to BarChart. `color` goes into the markup as it
// stands, so it has to be a plain CSS colour.
struct Series {
  std::string name;
  std::string color;
  std::vector<double> values;
};

// For text between tags. The apostrophe passes unchanged, and the attributes written here are
// quoted with it, so the result does not fit inside one.
std::string Escape(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

std::string Number(double value, int decimals = 0) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  const std::string plain = text;
  const std::size_t point = std::min(plain.find('.'), plain.size());
  const std::size_t start = plain[0] == '-' ? 1 : 0;
  // Thousands separators on the whole part.
  std::string grouped = plain.substr(0, start);
  for (std::size_t i = start; i < point; ++i) {
    // A comma goes in wherever the digits left before the point are a multiple of three, but not
    // in front of the first digit: 1234567 becomes 1,234,567. `start` skips the sign, so -1234.5
    // with one decimal becomes -1,234.5.
    if (i > start && (point - i) % 3 == 0) grouped += ',';
    grouped += plain[i];
  }
  return grouped + plain.substr(point);
}

std::string Percent(double fraction) {
  return Number(fraction * 100, 2) + " %";
}

// Grid lines every `step` (1, 2 or 5 times a power of ten), about four of them up to the
// largest value; counts are never split below one.
struct Axis {
  double step = 1;
  int lines = 1;
  double Top() const { return step * lines; }
  int Decimals() const { return step >= 1 ? 0 : step >= 0.1 ? 1 : 2; }
};

// Takes a quarter of the largest value and rounds it up to 1, 2, 5 or 10 times a power of ten. 230
// wants 57.5, which 10, 20 and 50 do not reach, so the step is 100, with 3 lines and a top of 300.
// For 37 the step is 10 and the top 40.
Axis NiceAxis(double max, bool counts) {
  // Keeps the logarithm, and the division by the axis top in BarChart, defined when no value is
  // above zero.
  if (max <= 0) max = 1;
  double wanted = max / 4;
  if (counts) wanted = std::max(wanted, 1.0);
  const double power = std::pow(10, std::floor(std::log10(wanted)));
  Axis axis;
  axis.step = 10 * power;
  for (double m : {1.0, 2.0, 5.0}) {
    if (m * power >= wanted) {
      axis.step = m * power;
      break;
    }
  }
  // The 1e-9 keeps a quotient that rounding left just above a whole number from adding an empty
  // line.
  axis.lines = std::max(1, static_cast<int>(std::ceil(max / axis.step - 1e-9)));
  return axis;
}

// Vertical bars, one group per label, one bar per series; `counts` for whole numbers.
std::string BarChart(const std::vector<std::string>& labels, const std::vector<Series>& series,
                     bool counts = true) {
  const int width = 860, height = 260, left = 70, bottom = 40, top = 16;
  double max = 0;
  for (const auto& s : series)
    for (double v : s.values) max = std::max(max, v);
  const Axis axis = NiceAxis(max, counts);
  const double axisTop = axis.Top();
  const double plotW = width - left - 10, plotH = height - top - bottom;
  std::string svg = "<svg width='" + std::to_string(width) + "' height='" + std::to_string(height) +
                    "' role='img'>";
  for (int t = 0; t <= axis.lines; ++t) {
    const double y = top + plotH - plotH * t / axis.lines;
    svg += "<line x1='" + std::to_string(left) + "' x2='" + std::to_string(width - 10) + "' y1='" +
           Number(y, 1) + "' y2='" + Number(y, 1) + "' stroke='#e3e3ea'/>";
    svg += "<text x='" + std::to_string(left - 6) + "' y='" + Number(y + 4, 1) +
           "' text-anchor='end' class='tick'>" + Number(axis.step * t, axis.Decimals()) + "</text>";
  }
  // One empty group keeps the division defined when there are no labels; the axis is then drawn
  // without bars.
  const std::size_t groups = std::max<std::size_t>(labels.size(), 1);
  const double groupW = plotW / static_cast<double>(groups);
  // The bars share 80 % of their group, each at most 48 wide. Three themes with two series have
  // groups of 260, where 104 is cut to 48; 30 days with two series give 10.4.
  const double barW =
      std::min(48.0, groupW * 0.8 / static_cast<double>(std::max<std::size_t>(series.size(), 1)));
  for (std::size_t g = 0; g < labels.size(); ++g) {
    // Centres the bars in their group: two bars of 48 in 260 leave 82 on each side.
    const double x0 = left + groupW * static_cast<double>(g) +
                      (groupW - barW * static_cast<double>(series.size())) / 2;
    for (std::size_t k = 0; k < series.size(); ++k) {
      // A series shorter than the labels counts as zero for the rest.
      const double v = g < series[k].values.size() ? series[k].values[g] : 0;
      const double h = plotH * v / axisTop;
      const double x = x0 + barW * static_cast<double>(k);
      // The drawn width is 2 less than the bar's slot, which parts neighbouring bars. The title
      // shows the value on hovering, with two decimals below 10: 7.25 stays 7.25, while 12.6 reads
      // 13.
      svg += "<rect x='" + Number(x, 1) + "' y='" + Number(top + plotH - h, 1) + "' width='" +
             Number(barW - 2, 1) + "' height='" + Number(h, 1) + "' fill='" + series[k].color +
             "'><title>" +
             Escape(series[k].name + " " + labels[g] + ": " + Number(v, v < 10 ? 2 : 0)) +
             "</title></rect>";
    }
    // Day labels thin out when there are many.
    const std::size_t every = labels.size() > 16 ? (labels.size() + 15) / 16 : 1;
    // `every` is the label count divided by 16 and rounded up, so at most 16 labels appear: 30
    // days give 2 and thus 15 labels.
    if (g % every == 0) {
      svg += "<text x='" + Number(left + groupW * (static_cast<double>(g) + 0.5), 1) + "' y='" +
             std::to_string(height - bottom + 16) + "' text-anchor='middle' class='tick'>" +
             Escape(labels[g]) + "</text>";
    }
  }
  svg += "</svg>";
  std::string legend = "<div class='legend'>";
  for (const auto& s : series)
    legend += "<span><i style='background:" + s.color + "'></i>" + Escape(s.name) + "</span>";
  legend += "</div>";
  return legend + svg;
}

// Horizontal bars with their values.
std::string RowChart(const std::vector<std::pair<std::string, double>>& rows,
                     const std::string& color) {
  const int width = 860, rowH = 26, left = 200;
  double max = 0;
  for (const auto& [name, v] : rows) max = std::max(max, v);
  // When no row is above zero this gives bars of width 0 instead of a division by zero.
  if (max <= 0) max = 1;
  const int height = static_cast<int>(rows.size()) * rowH + 8;
  // Without rows the height would be 8; the minimum of 30 leaves room for the line of text at y
  // 20.
  std::string svg = "<svg width='" + std::to_string(width) + "' height='" +
                    std::to_string(std::max(height, 30)) + "' role='img'>";
  if (rows.empty()) svg += "<text x='0' y='20' class='tick'>no events in this period</text>";
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const double y = 4 + rowH * static_cast<double>(i);
    // The largest row gets 530 units, and the 130 kept free on the right hold its figure. With 200
    // requested and 100 impressions the bars are 530 and 265 long.
    const double w = (width - left - 130) * rows[i].second / max;
    svg += "<text x='" + std::to_string(left - 8) + "' y='" + Number(y + 17, 1) +
           "' text-anchor='end'>" + Escape(rows[i].first) + "</text>";
    svg += "<rect x='" + std::to_string(left) + "' y='" + Number(y + 3, 1) + "' width='" +
           Number(w, 1) + "' height='" + std::to_string(rowH - 8) + "' fill='" + color + "'/>";
    svg += "<text x='" + Number(left + w + 6, 1) + "' y='" + Number(y + 17, 1) + "'>" +
           Number(rows[i].second) + "</text>";
  }
  svg += "</svg>";
  return svg;
}

std::string Card(const std::string& label, const std::string& value) {
  return "<div class='card'><div class='value'>" + Escape(value) + "</div><div class='label'>" +
         Escape(label) + "</div></div>";
}

}  // namespace

std::string AnalyticsReportPage::Html(const AnalyticsReport& r) {
  // An open end of the period is the first or last day with events.
  const auto from = r.fromDay ? r.fromDay : r.days.empty() ? r.toDay : r.days.front().day;
  // Without any days, an end that was not given falls back on the other one, so a period with one
  // date still shows that date. With neither, the text stays "no events".
  const auto to = r.toDay ? r.toDay : r.days.empty() ? r.fromDay : r.days.back().day;
  std::string period = "no events";
  if (from && to) {
    period = "Events of " + AnalyticsReport::DayText(*from) +
             (*to != *from ? " to " + AnalyticsReport::DayText(*to) : std::string());
  }
  std::string h =
      "<!DOCTYPE html><html lang='en'><head><meta charset='utf-8'><title>Lumora Mini analytics"
      "</title><style>"
      "body{font-family:'DejaVu Sans',Verdana,sans-serif;margin:24px 32px;color:#22223a;"
      "background:#f6f6fb}h1{margin:0 0 4px}h2{margin:28px 0 8px;font-size:19px}"
      ".sub{color:#666}.cards{display:flex;gap:12px;flex-wrap:wrap;margin:16px 0}"
      ".card{background:#fff;border-radius:8px;padding:12px 18px;box-shadow:0 1px 3px #0002;"
      "min-width:130px}.value{font-size:24px;font-weight:bold}.label{color:#666;font-size:13px}"
      "section{background:#fff;border-radius:8px;padding:8px 18px 14px;margin:12px 0;"
      "box-shadow:0 1px 3px #0002}table{border-collapse:collapse;margin:8px 0}"
      "td,th{padding:4px 14px;border-bottom:1px solid #e3e3ea;text-align:right}"
      "th:first-child,td:first-child{text-align:left}svg text{font-size:12px;fill:#22223a}"
      ".tick{fill:#777}.legend span{margin-right:16px;font-size:13px}.legend i{display:"
      "inline-block;width:11px;height:11px;margin-right:5px;border-radius:2px}"
      "</style></head><body>";
  h += "<h1>Lumora Mini analytics</h1><div class='sub'>" + Escape(period) + " (UTC days)</div>";
  h += "<div class='cards'>" + Card("events", Number(static_cast<double>(r.events))) +
       Card("players", Number(static_cast<double>(r.players))) +
       Card("new accounts", Number(static_cast<double>(r.registrations))) +
       Card("sessions", Number(static_cast<double>(r.sessions))) +
       Card("average session", Number(r.averageSessionSeconds / 60, 1) + " min") +
       Card("median session", Number(r.medianSessionSeconds / 60, 1) + " min") + "</div>";

  std::vector<std::string> dayLabels;
  Series active{"daily active players", "#4f6bd8", {}}, fresh{"new accounts", "#f2a23a", {}};
  Series sessions{"sessions", "#3fae84", {}}, length{"average session (min)", "#9a5fd0", {}};
  for (const auto& d : r.days) {
    // Drops the year: 2024-03-05 is labelled 03-05.
    dayLabels.push_back(AnalyticsReport::DayText(d.day).substr(5));
    active.values.push_back(static_cast<double>(d.activePlayers));
    fresh.values.push_back(static_cast<double>(d.newAccounts));
    sessions.values.push_back(static_cast<double>(d.sessions));
    length.values.push_back(d.averageSessionSeconds / 60);
  }
  h += "<section><h2>Daily active players and new accounts</h2>" +
       BarChart(dayLabels, {active, fresh}) + "</section>";
  // Lengths are fractions of minutes, so the second chart turns `counts` off and its axis may step
  // below one.
  h += "<section><h2>Sessions per day</h2>" + BarChart(dayLabels, {sessions}) +
       "<h2>Average session length per day</h2>" + BarChart(dayLabels, {length}, false) +
       "</section>";

  std::vector<std::string> themeLabels;
  Series staked{"coins staked", "#d8574f", {}}, won{"coins won", "#3fae84", {}};
  for (const auto& t : r.themes) {
    themeLabels.push_back(t.name);
    staked.values.push_back(static_cast<double>(t.staked));
    won.values.push_back(static_cast<double>(t.won));
  }
  h += "<section><h2>Spins, stakes and wins per theme</h2>" + BarChart(themeLabels, {staked, won});
  h += "<table><tr><th>theme</th><th>spins</th><th>staked</th><th>won</th><th>observed return"
       "</th><th>slotsim return (95 %)</th></tr>";
  for (const auto& t : r.themes) {
    // Built from figures and fixed words and carrying an entity, this goes into the row without
    // Escape, which would make the entity show as text.
    std::string simulated = "not run";
    if (t.simulatedReturn)
      simulated =
          Percent(*t.simulatedReturn) + " &plusmn; " + Number(t.simulatedHalfWidth * 100, 2);
    // ObservedReturn gives 0 when nothing was staked, which would read like a real return of 0.00
    // %, hence the words in its place.
    h += "<tr><td>" + Escape(t.name) + "</td><td>" + Number(static_cast<double>(t.spins)) +
         "</td><td>" + Number(static_cast<double>(t.staked)) + "</td><td>" +
         Number(static_cast<double>(t.won)) + "</td><td>" +
         (t.staked > 0 ? Percent(t.ObservedReturn()) : std::string("no stakes")) + "</td><td>" +
         simulated + "</td></tr>";
  }
  h += "</table></section>";

  auto coins = [](const std::map<std::string, AnalyticsReport::Amount>& by) {
    std::vector<std::pair<std::string, double>> rows;
    for (const auto& [name, a] : by) rows.push_back({name, static_cast<double>(a.coins)});
    // Largest first, where the map had them by name. std::sort promises no order among equal
    // amounts.
    std::sort(rows.begin(), rows.end(), [](auto& a, auto& b) { return a.second > b.second; });
    return rows;
  };
  h += "<section><h2>Coins in by source</h2>" + RowChart(coins(r.coinsIn), "#3fae84") +
       "<h2>Coins out by sink</h2>" + RowChart(coins(r.coinsOut), "#d8574f") + "</section>";
  h += "<section><h2>Ad funnel (rewarded video)</h2>" +
       RowChart({{"requested", static_cast<double>(r.adsRequested)},
                 {"impression", static_cast<double>(r.adImpressions)},
                 {"click", static_cast<double>(r.adClicks)}},
                "#4f6bd8") +
       "<h2>House ads (banners and the lobby carousel)</h2>" +
       RowChart({{"impression", static_cast<double>(r.houseAdImpressions)},
                 {"click", static_cast<double>(r.houseAdClicks)}},
                "#7f93e0") +
       "</section>";
  std::vector<std::pair<std::string, double>> logins;
  // Fixed rows in a fixed order: a status without events shows as 0, and one other than these
  // three appears only in the JSON.
  for (const char* status : {"started", "success", "failed"}) {
    auto found = r.logins.find(status);
    logins.push_back({std::string("login ") + status,
                      found == r.logins.end() ? 0.0 : static_cast<double>(found->second)});
  }
  logins.push_back({"registration", static_cast<double>(r.registrations)});
  h += "<section><h2>Login outcomes</h2>" + RowChart(logins, "#f2a23a") + "</section>";
  h += "<section><h2>Notifications</h2>" +
       RowChart({{"received", static_cast<double>(r.notificationsReceived)},
                 {"clicked", static_cast<double>(r.notificationsClicked)}},
                "#9a5fd0") +
       "</section>";
  h += "</body></html>\n";
  return h;
}

std::string AnalyticsReportPage::Write(const AnalyticsReport& report, const std::string& dir) {
  std::error_code error;
  // The error is not looked at here: if the directory could not be made, the stream fails to open
  // and the check below reports it.
  std::filesystem::create_directories(dir, error);
  const std::string path = (std::filesystem::path(dir) / "index.html").string();
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file << Html(report);
  // Closing writes out what is still buffered, so the check has to come after it to notice a disk
  // that filled up at the end.
  file.close();
  if (!file) throw std::runtime_error("cannot write " + path);
  return path;
}

}  // namespace server
