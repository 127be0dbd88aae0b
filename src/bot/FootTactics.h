#pragma once
#include <cstdint>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "bot/BotConsole.h"
#include "bot/LevelTally.h"
#include "bot/TouchAim.h"

namespace hp::bot {

// Mode 1 from a hide point. The view is turned onto a target from cover and
// the player rises only for the last correction and the shot: the sniper
// rifle to a soldier's head (one shot, one reload in cover), the assault
// rifle's bursts to drones and armed vehicles, which die of many small hits.
// When nothing is in sight for a while, the next hide point.
class FootTactics {
public:
    FootTactics(BotConsole& console, std::uint32_t seed, float frameSeconds);

    // Plays from the level's first frame until its complete or fail panel shows.
    LevelTally play();

private:
    enum class Gun { rifle, sniper };
    struct Target {
        std::string path;   // the enemy's root, whose health the shot takes
        std::string aimAt;  // the object the crosshair is put on
        std::string healthComponent;
        glm::vec3 point{};
        bool head = false;
        std::set<std::string> colliders;  // what the crosshair may name when it is on the target
    };

    void readLevel();
    bool over();
    void frame();
    std::vector<Target> targets();
    float healthOf(const Target& target);
    bool chooseTarget(Target& chosen);
    bool pointOf(const Target& target, glm::vec3& point);
    void engage(Target target);
    std::set<std::string> partNames(const std::string& path, int depth);
    bool turnOnto(const Target& target, float degrees, bool aimed);
    bool crosshairOn(const Target& target);
    void snipe(const Target& target);
    void spray(const Target& target);
    void count(int rounds, float before, const Target& target);
    void reload(Gun gun);
    int rounds(Gun gun);
    static int roundsIn(const Json& magazines, Gun gun);  // of HandleShooting.curBullets
    void holdAim(bool down);
    void pressControl(const std::string& control);
    void switchTo(Gun gun);
    void moveToNextHidePoint();
    float gameTime();

    BotConsole& console_;
    std::mt19937 random_;
    TouchAim aim_;
    LevelTally tally_;
    std::string completePanel_;
    std::string failPanel_;
    std::string controls_;
    std::string player_;  // the player's object, holding its input, state and movement
    std::string shooter_;  // the object holding the player's guns
    // What the fight reads every frame, prepared once the level is known.
    PreparedCommand panelsRead_, gunsRead_, reloadingRead_, aimHeldRead_;
    std::uint64_t logSeen_ = 0;
    bool aiming_ = false;
    std::map<std::string, float> blockedUntil_;  // targets out of sight, by path, until a game time
    float lastSighting_ = 0;
    int moveDirection_ = 1;
};

}  // namespace hp::bot
