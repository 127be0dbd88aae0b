/*
 * Turns finished level rows into output: one JSON object per line, or an aligned table with a
 * closing count of wins. Both writers walk the rows in stored order and leave them unchanged. The
 * progress line is built from its arguments alone and reads no rows.
 */
#include "bot/LevelReport.h"

#include <cmath>
#include <cstdio>

namespace hp::bot {
namespace {

// Tenths are what a person reads and what stays stable across builds.
double tenths(double v) { return std::round(v * 10) / 10; }

// The buffer bounds the result to 31 characters; fixed(12.34, 1) gives "12.3".
std::string fixed(double v, int decimals) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, v);
    return text;
}

}  // namespace

int LevelReport::won() const {
    int n = 0;
    for (const LevelRow& row : rows_) n += row.result == "won";
    return n;
}

Json LevelReport::toJson(const LevelRow& row) {
    Json j{{"level", row.level},
           {"mode", row.mode},
           {"result", row.result},
           {"stars", row.stars},
           {"gameSeconds", tenths(row.gameSeconds)},
           {"frames", row.frames},
           {"shots", row.shots},
           {"hits", row.hits},
           {"headShots", row.headShots},
           {"healthLeft", tenths(row.healthLeft)},
           {"energyPaid", row.energyPaid},
           {"attempts", row.attempts},
           {"wallMs", row.wallMilliseconds}};
    // The key is absent when there is no note, so a reader must treat it as optional.
    if (!row.note.empty()) j["note"] = row.note;
    return j;
}

void LevelReport::writeJsonLines(std::ostream& out) const {
    for (const LevelRow& row : rows_) out << toJson(row).dump() << '\n';
}

void LevelReport::writeTable(std::ostream& out) const {
    // Widths are minimums: a row that fits them takes 87 characters with its newline, and snprintf
    // keeps at most 159.
    char line[160];
    std::snprintf(line, sizeof line, "%5s %4s %-7s %5s %8s %7s %5s %4s %5s %6s %6s %5s %7s\n", "level", "mode", "result",
                  "stars", "game s", "frames", "shots", "hits", "heads", "health", "energy", "tries", "wall ms");
    out << line;
    for (const LevelRow& r : rows_) {
        // Widths here must match the header's. The strings from fixed live until the call ends, so
        // their c_str() pointers stay valid.
        std::snprintf(line, sizeof line, "%5d %4d %-7s %5d %8s %7lld %5d %4d %5d %6s %6d %5d %7lld\n", r.level, r.mode,
                      r.result.c_str(), r.stars, fixed(r.gameSeconds, 1).c_str(), static_cast<long long>(r.frames),
                      r.shots, r.hits, r.headShots, fixed(r.healthLeft, 1).c_str(), r.energyPaid, r.attempts,
                      static_cast<long long>(r.wallMilliseconds));
        out << line;
        // Streamed directly, so the line buffer does not limit a note's length.
        if (!r.note.empty()) out << "      " << r.note << '\n';
    }
    out << won() << " of " << rows_.size() << " levels won\n";
}

std::string LevelReport::progressLine(int level, int mode, int remaining, int enemies, double seconds, double health) {
    return "level " + std::to_string(level) + " (mode " + std::to_string(mode) + "): " + std::to_string(remaining) +
           " of " + std::to_string(enemies) + " soldiers left, " + fixed(seconds, 1) + " s, health " + fixed(health, 0);
}

}  // namespace hp::bot
