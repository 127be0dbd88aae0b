#pragma once
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "platform/reflect.h"

namespace hp::bot {

// One level as the bot played it.
struct LevelRow {
    int level = 0;
    int mode = 0;
    std::string result;  // "won", "failed", "locked", "stuck"
    int stars = 0;
    double gameSeconds = 0;
    std::int64_t frames = 0;
    int shots = 0;
    int hits = 0;
    int headShots = 0;
    double healthLeft = 0;
    int energyPaid = 0;  // over every try
    int attempts = 0;    // tries, the row's figures being the last one's
    std::int64_t wallMilliseconds = 0;
    // The last try's fight alone, from the level's first frame to its end panel (menus and load left out);
    // for benchmarks, not in the report, which stays byte for byte the same from run to run.
    std::int64_t fightWallMicroseconds = 0;
    std::string note;  // why a level was not won, when the bot knows
};

// The run's rows: JSON lines for tools, a table for a person, and the line
// that shows the run going on.
class LevelReport {
public:
    void add(const LevelRow& row) { rows_.push_back(row); }
    const std::vector<LevelRow>& rows() const { return rows_; }
    int won() const;

    static Json toJson(const LevelRow& row);
    void writeJsonLines(std::ostream& out) const;
    void writeTable(std::ostream& out) const;
    // "level 3/20 (mode 2): 7 of 10 left, 41.2 s, health 80" and the like, on one line.
    static std::string progressLine(int level, int mode, int remaining, int enemies, double seconds, double health);

private:
    std::vector<LevelRow> rows_;
};

}  // namespace hp::bot
