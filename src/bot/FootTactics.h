#pragma once
#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "bot/BotConsole.h"
#include "bot/LevelTally.h"
#include "bot/TouchAim.h"

namespace hp::bot {

// Mode 1 from a hide point: the sniper rifle to the soldiers' heads, one
// shot and one reload each, ducking back into cover to reload; drones and
// armed vehicles when no soldier is in sight; the next hide point when none
// is in sight from this one for a while.
class FootTactics {
public:
    FootTactics(BotConsole& console, std::uint32_t seed, float frameSeconds);

    // Plays from the level's first frame until its complete or fail panel shows.
    LevelTally play();

private:
    struct Target {
        std::string path;    // the enemy's root, whose health the shot takes
        std::string aimAt;   // the object the crosshair is put on
        glm::vec3 point{};
        bool head = false;
    };

    void readLevel();
    bool over();
    void frame();
    std::vector<Target> targets();
    std::map<std::string, float> healths();
    bool chooseTarget(Target& chosen);
    void engage(const Target& target);
    bool crosshairOn(const Target& target, const Json& lines);
    void fire(const Target& target);
    void reload();
    void holdAim(bool down);
    void pressControl(const std::string& control);
    void switchToSniper();
    void moveToNextHidePoint();
    float gameTime();
    Json newLogLines();

    BotConsole& console_;
    std::mt19937 random_;
    float frameSeconds_;
    TouchAim aim_;
    LevelTally tally_;
    std::string completePanel_;
    std::string failPanel_;
    std::string controls_;
    std::uint64_t logSeen_ = 0;
    bool aiming_ = false;
    std::map<std::string, float> blockedUntil_;  // targets out of sight, by path, until a game time
    float lastSighting_ = 0;
    int moveDirection_ = 1;
};

}  // namespace hp::bot
