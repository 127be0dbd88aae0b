#pragma once
#include <string>

#include "bot/AutoPlayer.h"

namespace hp {
class Console;
}

namespace hp::bot {

// The `autoplay` subcommand's own options, beside the common ones.
struct AutoPlayCommand {
    std::string levels = "1-20";
    std::string reportFile;
    std::string screenshotDir;  // with a window: a picture of each level at its start and mid-fight
};

// "A-B" or "N" into the first and last level; throws std::invalid_argument naming the fault.
void parseLevels(const std::string& text, AutoPlayOptions& options);

// The whole run on a console: progress on stderr, the table on stdout, the
// JSON lines to the report file. Exit code 0 when every level was won, 1
// when one was not, 2 when the run could not go on.
int runAutoPlay(Console& console, const AutoPlayCommand& command, AutoPlayOptions options);

}  // namespace hp::bot
