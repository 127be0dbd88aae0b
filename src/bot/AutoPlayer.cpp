/*
 * Plays a range of levels through the game's own menus and gathers a row for each level it
 * reaches. For each level, playWithRetries repeats playLevel, which finds the way with the menu
 * route, hands the fight to foot or vehicle tactics and reads the result from the game's panels.
 * Meanwhile a watcher on the bot console draws progress and takes the fight picture. A console
 * error during the fight becomes a note in the row, while one in the menus ends the run.
 */
#include "bot/AutoPlayer.h"

#include <chrono>

#include "bot/FootTactics.h"
#include "bot/VehicleTactics.h"

namespace hp::bot {
namespace {

constexpr double fightPictureAfter = 8;  // game seconds into a level

std::int64_t millisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
}

std::int64_t microsecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

// The console and the progress stream are kept by reference and must outlive the player. The menu
// route drives the same console.
AutoPlayer::AutoPlayer(BotConsole& console, AutoPlayOptions options, std::ostream& progress, Moment moment)
    : console_(console), options_(options), progress_(progress), moment_(std::move(moment)), menus_(console) {}

LevelReport AutoPlayer::run() {
    console_.send({{"op", "load"}, {"scene", 0}});
    menus_.toMainMenu();
    LevelReport report;
    for (int level = options_.firstLevel; level <= options_.lastLevel; ++level) {
        LevelRow row;
        try {
            row = playWithRetries(level);
        } catch (const BotError& e) {
            // Lost in the menus: the rows so far still count, the rest cannot be reached.
            console_.watchFrames({});
            row.level = level;
            row.result = "stuck";
            row.note = e.what();
            report.add(row);
            break;
        }
        report.add(row);
        // Wipes the live progress line, so the result is not printed over its remains.
        if (options_.liveProgress) progress_ << "\r\033[K";
        progress_ << "level " << row.level << ": " << row.result << ", " << row.stars << " stars" << std::endl;
    }
    return report;
}

// A lost level is played again, as a player would, up to a few times; the row
// is the last try's, with the energy and wall-clock time of every try.
LevelRow AutoPlayer::playWithRetries(int level) {
    const auto wallStart = std::chrono::steady_clock::now();
    LevelRow row;
    int energy = 0;
    for (int attempt = 1; attempt <= options_.attempts; ++attempt) {
        row = playLevel(level, attempt);
        energy += row.energyPaid;
        // 0 tells a level that could not be entered from one that was tried.
        row.attempts = row.result == "locked" ? 0 : attempt;
        // Only a lost fight gets another try; won, locked and stuck end the loop.
        if (row.result != "failed") break;
    }
    row.energyPaid = energy;
    row.wallMilliseconds = millisecondsSince(wallStart);
    return row;
}

// Each level's tactics draw from their own generator, so one level's choices never shift the next one's.
std::uint32_t AutoPlayer::levelSeed(int level, int attempt) const {
    // Seed 1, level 2, attempt 1 gives 7919 + 63 = 7982, and the second attempt 7983, so a retry
    // draws differently from the try before it.
    return options_.seed * 7919u + static_cast<std::uint32_t>(level * 31 + attempt);
}

LevelRow AutoPlayer::playLevel(int level, int attempt) {
    LevelRow row;
    row.level = level;
    if (menus_.scene() == "MainMenu") menus_.refillEnergy();
    if (!menus_.toBriefing(level)) {
        row.result = "locked";
        row.note = "the level select keeps it locked until the level before it is won";
        return row;
    }
    row.mode = console_.get("Level_Selection", "currentMode").get<int>();
    // Energy is refilled from the main menu, so a short balance means going back there and
    // entering the briefing a second time.
    if (menus_.energy() < MenuRoute::levelCost) {
        menus_.toMainMenu();
        menus_.refillEnergy();
        menus_.toBriefing(level);
    }
    row.energyPaid = menus_.startLevel();
    // Taken after the menus, so the row's frame count leaves them out.
    const std::int64_t firstFrame = console_.frameCount();
    const auto fightStart = std::chrono::steady_clock::now();
    if (moment_) moment_(level, "start");
    bool pictured = false;
    // The watcher holds locals by reference, so it has to be removed before this function returns.
    // Testing pictured before the timer ends that query once the picture is taken.
    console_.watchFrames([&] {
        if (moment_ && !pictured && console_.get("GamePlayScript", "GameStartTimer").get<float>() >= fightPictureAfter) {
            pictured = true;
            moment_(level, "fight");
        }
        showProgress(level, row.mode);
    });
    try {
        const LevelTally tally = playMode(levelSeed(level, attempt), row.mode);
        row.shots = tally.shots;
        row.hits = tally.hits;
        row.headShots = tally.headShots;
    } catch (const BotError& e) {
        // The counts are copied only when the tactics return, so a fight cut off by an error keeps
        // the row's initial ones. readOutcome still decides the result from the panels.
        row.note = e.what();
    }
    row.fightWallMicroseconds = microsecondsSince(fightStart);
    console_.watchFrames({});
    readOutcome(row);
    row.frames = console_.frameCount() - firstFrame;
    return row;
}

LevelTally AutoPlayer::playMode(std::uint32_t seed, int mode) {
    // Mode 1 is fought on foot; every other value goes to the vehicle tactics.
    if (mode == 1) return FootTactics(console_, seed, options_.frameSeconds).play();
    return VehicleTactics(console_, seed).play();
}

// The two fields answer with object paths, which are then tested for being active. If neither
// panel shows, the level ended without a result.
void AutoPlayer::readOutcome(LevelRow& row) {
    const std::string complete = console_.get("GamePlayScript", "LevelCompletePanel").get<std::string>();
    const std::string fail = console_.get("GamePlayScript", "LevelFailPanel").get<std::string>();
    if (console_.active(complete)) {
        row.result = "won";
        row.stars = console_.get("GamePlayScript", "starBodyShot").get<int>() +
                    console_.get("GamePlayScript", "starHeadShot").get<int>() +
                    console_.get("GamePlayScript", "starTimeShot").get<int>();
    } else if (console_.active(fail)) {
        row.result = "failed";
        // A note left by an error in the fight is kept, not overwritten.
        if (row.note.empty())
            row.note = "the player was killed with " + console_.get("GamePlayScript", "EnemiesRemainig").dump() + " of " +
                       console_.get("Level_Selection", "CurrentEnemies").dump() + " soldiers left";
    } else {
        row.result = "stuck";
    }
    row.gameSeconds = jsonNumber(console_.get("GamePlayScript", "GameStartTimer").get<float>());
    const bool onFoot = row.mode == 1;
    const auto players = console_.find("tag", onFoot ? "Player" : "VehiclePlayer");
    // With no tagged player found, healthLeft keeps its initial value.
    if (!players.empty())
        row.healthLeft =
            jsonNumber(console_.get(onFoot ? "PlayerMovement" : "VehiclePlayer", "PlayerHealth", players.front()).get<float>());
}

void AutoPlayer::showProgress(int level, int mode) {
    // At most one line per 200 ms, which also spares the console queries below.
    if (!options_.liveProgress || millisecondsSince(lastProgress_) < 200) return;
    lastProgress_ = std::chrono::steady_clock::now();
    const int remaining = console_.get("GamePlayScript", "EnemiesRemainig").get<int>();
    const int enemies = console_.get("Level_Selection", "CurrentEnemies").get<int>();
    const double seconds = jsonNumber(console_.get("GamePlayScript", "GameStartTimer").get<float>());
    const bool onFoot = mode == 1;
    const auto players = console_.find("tag", onFoot ? "Player" : "VehiclePlayer");
    const double health = players.empty() ? 0
        : jsonNumber(console_.get(onFoot ? "PlayerMovement" : "VehiclePlayer", "PlayerHealth", players.front()).get<float>());
    // The trailing spaces cover the end of a slightly longer line written before.
    progress_ << '\r' << LevelReport::progressLine(level, mode, remaining, enemies, seconds, health) << "   " << std::flush;
}

}  // namespace hp::bot
