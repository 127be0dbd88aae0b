/*
 * Turns the autoplay options into a run and an exit code. The caller first has parseLevels check
 * the range and store it in the options, then passes them to runAutoPlay. That opens the report,
 * wraps the console for the bot, lets AutoPlayer play and writes the results.
 */
#include "bot/AutoPlay.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <stdexcept>

#include "platform/console.h"

namespace hp::bot {
namespace {

constexpr int levelCount = 20;

// The whole text has to be a number: for "5x" stoi uses one of two characters, so the sizes differ
// and it is refused.
int levelNumber(const std::string& text) {
    std::size_t used = 0;
    int n = 0;
    try {
        n = std::stoi(text, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    if (used == 0 || used != text.size() || n < 1 || n > levelCount)
        throw std::invalid_argument("--levels: \"" + text + "\" is not a level from 1 to " + std::to_string(levelCount));
    return n;
}

// The callback keeps the console by reference and must not outlive it. Level 3 at "start" gives
// level03_start.png.
AutoPlayer::Moment screenshots(BotConsole& console, const std::string& folder) {
    if (folder.empty()) return {};
    std::filesystem::create_directories(folder);
    return [&console, folder](int level, const std::string& moment) {
        const std::string name = "level" + std::string(level < 10 ? "0" : "") + std::to_string(level) + "_" + moment + ".png";
        console.send({{"op", "screenshot"}, {"file", (std::filesystem::path(folder) / name).string()}});
    };
}

}  // namespace

void parseLevels(const std::string& text, AutoPlayOptions& options) {
    // "3-7" gives 3 and 7, "5" gives 5 twice, and "-5" fails on its empty first half.
    const std::size_t dash = text.find('-');
    options.firstLevel = levelNumber(text.substr(0, dash));
    options.lastLevel = dash == std::string::npos ? options.firstLevel : levelNumber(text.substr(dash + 1));
    if (options.lastLevel < options.firstLevel)
        throw std::invalid_argument("--levels: \"" + text + "\" ends before it starts");
}

int runAutoPlay(Console& console, const AutoPlayCommand& command, AutoPlayOptions options) {
    std::ofstream report;
    // Opened first, so an unwritable report ends the run before a level is played.
    if (!command.reportFile.empty()) {
        report.open(command.reportFile, std::ios::trunc);
        if (!report) {
            std::cerr << "hidepoint: cannot write the report " << command.reportFile << '\n';
            return 2;
        }
    }
    options.liveProgress = isatty(STDERR_FILENO);
    BotConsole bot(console);
    try {
        AutoPlayer player(bot, options, std::cerr, screenshots(bot, command.screenshotDir));
        const LevelReport result = player.run();
        result.writeTable(std::cout);
        if (report) result.writeJsonLines(report);
        // Locked and stuck levels are rows too, so they also lead to 1.
        return result.won() == static_cast<int>(result.rows().size()) ? 0 : 1;
    } catch (const BotError& e) {
        std::cerr << "hidepoint: autoplay stopped: " << e.what() << '\n';
        return 2;
    }
}

}  // namespace hp::bot
