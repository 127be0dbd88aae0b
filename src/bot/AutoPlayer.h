#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>

#include "bot/BotConsole.h"
#include "bot/LevelReport.h"
#include "bot/LevelTally.h"
#include "bot/MenuRoute.h"

namespace hp::bot {

struct AutoPlayOptions {
    int firstLevel = 1;
    int lastLevel = 20;
    std::uint32_t seed = 1;
    float frameSeconds = 1.0f / 60;
    int attempts = 3;           // tries at a level before the run goes on without it
    bool liveProgress = false;  // a terminal: the progress line rewrites itself while a level plays
};

// A whole run as a player makes it: from the start scene through the menus
// to each level in turn, paying its energy, playing it with the tactics of its
// mode, and on from its complete or fail panel.
class AutoPlayer {
public:
    // Called at a level's first frame ("start") and once its fight is on ("fight"): a window takes pictures there.
    using Moment = std::function<void(int level, const std::string& moment)>;

    AutoPlayer(BotConsole& console, AutoPlayOptions options, std::ostream& progress, Moment moment = {});

    LevelReport run();

private:
    LevelRow playWithRetries(int level);
    LevelRow playLevel(int level, int attempt);
    LevelTally playMode(std::uint32_t seed, int mode);
    void readOutcome(LevelRow& row);
    void showProgress(int level, int mode);
    std::uint32_t levelSeed(int level, int attempt) const;

    BotConsole& console_;
    AutoPlayOptions options_;
    std::ostream& progress_;
    Moment moment_;
    MenuRoute menus_;
    std::chrono::steady_clock::time_point lastProgress_{};
};

}  // namespace hp::bot
