#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "bot/BotConsole.h"
#include "bot/LevelTally.h"

namespace hp::bot {

// Plays a loaded vehicle level to its end as a player in the turret would:
// drags a finger to turn the gun onto an enemy (the soldier nearest the
// sight first, then armed vehicles, then drones), holds the fire button while
// the barrels are on it and the sight shows red, and keeps the shield up
// while grenades, hits or firing enemies threaten the hull. It reads the
// world through the console and acts only through the touch, the fire key
// and the shield button.
class VehicleTactics {
public:
    VehicleTactics(BotConsole& console, std::uint32_t seed);

    // From the hand-over of the opening camera until the complete or the fail
    // panel shows; the panel's buttons are left to the caller.
    LevelTally play();

private:
    struct Enemy {
        std::string path;
        std::string component;  // EnemyBehavior, DroneSys or VehicleAI
        float health = 0;
        bool firing = false;  // a soldier's muzzle flashes, or a drone's or vehicle's firing window is open
    };
    struct Aim {
        glm::vec2 error{0};  // degrees of yaw and pitch still to turn
        float distance = 0;
    };
    struct Lock {
        std::string path;
        std::string component;
        float health = 0;
        glm::vec3 lastPosition{0};
        double lastSeen = 0;
        glm::vec3 velocity{0};
        int pullsSinceDamage = 0;
        bool overCover = false;  // the chest is hidden: the gun is laid on the head
    };

    // An enemy's reads, prepared the first time the gun looks at it.
    struct EnemyReads {
        std::string component;
        PreparedCommand state;   // exists, active, position
        PreparedCommand vitals;  // health, and whether it fires
        std::optional<PreparedCommand> capsule;  // a soldier's
    };

    void waitForHandOver();
    void readRig();
    bool levelOver();
    void tick();

    void refreshEnemies();
    void pickTarget();
    bool shelved(const std::string& path) const;
    std::optional<glm::vec3> trackTarget();
    std::optional<glm::vec3> spawnPoint();

    void readGun();
    std::optional<Aim> aimAt(glm::vec3 point) const;
    bool reachable(const Aim& aim) const;
    bool onTarget(const Aim& aim) const;
    bool lineClear();
    float aimHeightOf(const std::string& path, const std::string& component, bool overCover);
    EnemyReads& readsOf(const std::string& path, const std::string& component);
    // Where the enemy is, when it is there and active.
    std::optional<glm::vec3> activePosition(const std::string& path, const std::string& component);
    float health(const std::string& path, const std::string& component);
    void steer(const Aim& aim);
    float turnStillComing(float smooth, float velocity) const;
    void holdFire(bool down);

    void guard();
    bool underThreat();
    void countShots(float targetHealthBefore);

    float getFloat(const std::string& component, const std::string& field, const std::string& path = {});

    BotConsole& console_;
    std::mt19937 rng_;
    LevelTally tally_;

    // Read once: the scene's paths, what a pixel of drag turns, the turret's reach.
    std::string hud_, completePanel_, failPanel_, rig_, shieldButton_, sight_;
    std::string gun_, shield_, hull_;  // the vehicle's gun, its shield's owner and its health's
    std::vector<std::string> firePointPaths_;
    float degreesPerPixel_ = 0;
    float smoothing_ = 0;
    glm::vec2 yawLimits_{0};
    glm::vec2 tiltLimits_{0};
    float frameTime_ = 0;
    float difficulty_ = 1;
    int magazine_ = 0;
    std::optional<glm::vec3> spawnPoint_;

    // The reads of every tick, prepared once the turret is known.
    PreparedCommand hudRead_, barrelsRead_, smoothingRead_, anglesRead_, sightRead_, shieldRead_, hullHealthRead_, ammoRead_;

    // Read every tick: each barrel's muzzle and direction, and the rig's smoothing.
    std::vector<std::pair<glm::vec3, glm::vec3>> barrels_;
    glm::vec2 smooth_{0};
    glm::vec2 smoothVelocity_{0};
    // Read when the gun picks an enemy: the rig's angles, to know which enemies it can reach.
    float lookAngle_ = 0;
    float tiltAngle_ = 0;

    double now_ = 0;
    double nextRefresh_ = 0;
    std::vector<Enemy> enemies_;
    bool grenade_ = false;  // a grenade's ring lies on the vehicle
    std::optional<Lock> target_;
    std::unordered_map<std::string, EnemyReads> enemyReads_;  // by path
    std::map<std::string, double> shelvedUntil_;  // targets the gun could not damage, until a game time
    glm::vec2 finger_{0};
    bool fingerDown_ = false;
    bool firing_ = false;
    int lastAmmo_ = 0;
    std::optional<double> blockedSince_;  // laid on the target with the sight white, since
    float lastHealth_ = 0;
    std::optional<double> lastThreat_;  // game time of the last sign of fire at the vehicle
};

}  // namespace hp::bot
