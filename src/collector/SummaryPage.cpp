/*
 * Turns a finished Summary into one complete HTML string, without touching the database or keeping
 * state between calls. RenderSummaryPage owns the output stream, lends it to Table for the two
 * lists and then appends the SVG that Histogram returns. Names that come from stored data pass
 * through EscapeHtml, while headings and column titles are written as they are.
 */
#include "collector/SummaryPage.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

namespace Spatium::Collector {
namespace {

// The ability scale runs from 1 to 10; estimates outside it go to the outer bins.
constexpr double kLow = 0.0;
constexpr double kHigh = 11.0;
// 22 bins over 0 to 11 make each bin 0.5 wide. The page text names that width and the tick loop
// ends at 11, so all of them change together.
constexpr int kBins = 22;

std::string Histogram(const std::vector<double>& values) {
    std::vector<int> counts(kBins, 0);
    for (double v : values) {
        // For example, 5.3 gives 10.6 and lands in bin 10, which covers 5.0 up to 5.5. A value of
        // 12 gives 24 and is clamped to bin 21.
        int bin = static_cast<int>(std::floor((v - kLow) / (kHigh - kLow) * kBins));
        counts[static_cast<std::size_t>(std::clamp(bin, 0, kBins - 1))]++;
    }
    // At least 1, so that an empty list draws flat bars instead of dividing by zero.
    const int top = std::max(1, *std::max_element(counts.begin(), counts.end()));
    const int width = 660, height = 240, left = 40, bottom = 30, plotW = width - left - 10, plotH = height - bottom - 10;
    const double barW = static_cast<double>(plotW) / kBins;
    std::ostringstream svg;
    svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << width << "\" height=\"" << height
        << "\" role=\"img\" aria-label=\"Distribution of the final ability estimates\">";
    svg << "<line x1=\"" << left << "\" y1=\"" << 10 + plotH << "\" x2=\"" << left + plotW << "\" y2=\"" << 10 + plotH
        << "\" stroke=\"#333\"/>";
    for (int i = 0; i < kBins; ++i) {
        // Bars scale to the fullest bin: with plotH at 200, half the top count gives 100. SVG y
        // grows downwards, so that bar starts at 10 + 200 - 100 = 110.
        const double h = static_cast<double>(counts[static_cast<std::size_t>(i)]) / top * plotH;
        char rect[200];
        // One rectangle needs about 100 characters. snprintf cuts longer text off, which would
        // leave a tag open, so a longer format needs a larger buffer.
        std::snprintf(rect, sizeof rect,
                      "<rect x=\"%.1f\" y=\"%.1f\" width=\"%.1f\" height=\"%.1f\" fill=\"#3b7dd8\"><title>%d</title></rect>",
                      left + i * barW + 1, 10 + plotH - h, barW - 2, h, counts[static_cast<std::size_t>(i)]);
        svg << rect;
    }
    for (int tick = 0; tick <= 11; ++tick) {
        // One unit spans two bars, so tick 5 stands at the left edge of bin 10.
        const double x = left + (tick - kLow) / (kHigh - kLow) * plotW;
        svg << "<text x=\"" << x << "\" y=\"" << height - 10 << "\" font-size=\"11\" text-anchor=\"middle\">" << tick
            << "</text>";
    }
    svg << "<text x=\"4\" y=\"20\" font-size=\"11\">" << top << "</text>";
    svg << "</svg>";
    return svg.str();
}

// `heading` and `column` go out unescaped and must be ready-made markup text. An empty list leaves
// just the header row.
void Table(std::ostringstream& html, const char* heading, const char* column,
           const std::vector<std::pair<std::string, std::int64_t>>& rows) {
    html << "<h2>" << heading << "</h2><table><tr><th>" << column << "</th><th>Sessions</th></tr>";
    for (const auto& [name, count] : rows) {
        html << "<tr><td>" << EscapeHtml(name) << "</td><td>" << count << "</td></tr>";
    }
    html << "</table>";
}

}  // namespace

// Works in one pass over the input, so the ampersands it adds are not escaped again. Both kinds of
// quote are replaced, which lets the result stand inside attribute values.
std::string EscapeHtml(std::string_view text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&#39;"; break;
            default: out += c;
        }
    }
    return out;
}

std::string RenderSummaryPage(const Summary& summary) {
    std::ostringstream html;
    html << "<!DOCTYPE html><html lang=\"en\"><head><meta charset=\"utf-8\"><title>Spatium collector</title>"
            "<style>body{font-family:sans-serif;margin:2em}table{border-collapse:collapse}"
            "td,th{border:1px solid #ccc;padding:2px 8px;text-align:left}</style></head><body>";
    html << "<h1>Spatium collector</h1><p>Sessions stored: " << summary.sessions << "</p>";
    Table(html, "Sessions per ability", "Ability", summary.perAbility);
    Table(html, "Sessions per day (received, UTC)", "Day", summary.perDay);
    // Counted from the list itself, so it equals the sum of the histogram's bins.
    html << "<h2>Final ability estimates</h2><p>Sessions: " << summary.finalEstimates.size()
         << " with an estimate (ability scale 1 to 10; sessions per bin of 0.5).</p>";
    html << Histogram(summary.finalEstimates);
    html << "</body></html>\n";
    return html.str();
}

}  // namespace Spatium::Collector
