#include "bot/FootTactics.h"

#include <algorithm>
#include <cmath>

namespace hp::bot {
namespace {

constexpr int aimKey = 324;   // the right mouse button: the HUD's Aim control while held
constexpr int fireKey = ' ';  // Space: the HUD's Fire control while held
constexpr int sniperSlot = 1;
constexpr float riseDegrees = 2.5f;      // turned this close from cover, the player rises to aim
constexpr float onTargetDegrees = 0.35f; // a head is about half a degree across at 25 m
constexpr float turnSeconds = 3;         // to turn onto a target from cover
constexpr float exposedSeconds = 1.5f;   // risen, to bring the crosshair onto it before ducking again
constexpr float lostSightSeconds = 1;    // a burst ends when the machine has been out of the crosshair this long
constexpr float outOfSightSeconds = 4;   // a target that would not come into the crosshair is left that long
constexpr float movePatience = 10;       // seconds with nothing in the crosshair before another hide point
constexpr float levelTimeout = 900;      // game seconds; a level that long is stuck
constexpr float headRise = 0.08f;        // above the head collider's centre: the upper head clears cover first
constexpr float vehicleRise = 0.6f;      // a vehicle's hull above its origin on the ground; a drone's origin is its middle

std::string lastSegment(const std::string& path) { return path.substr(path.rfind('/') + 1); }

bool startsWith(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }

}  // namespace

FootTactics::FootTactics(BotConsole& console, std::uint32_t seed, float frameSeconds)
    : console_(console), random_(seed), aim_(console, frameSeconds) {}

LevelTally FootTactics::play() {
    readLevel();
    const float start = gameTime();
    lastSighting_ = start;
    while (!over()) {
        if (gameTime() - start > levelTimeout)
            throw BotError("the level did not end in " + std::to_string(int(levelTimeout)) + " s");
        console_.dismissAd();
        // Nothing came into the crosshair from here for a while: another hide point may see them.
        if (gameTime() - lastSighting_ > movePatience) moveToNextHidePoint();
        Target target;
        if (chooseTarget(target)) {
            engage(target);
            continue;
        }
        holdAim(false);
        aim_.lift();
        console_.frames(5);
    }
    aim_.lift();
    holdAim(false);
    return tally_;
}

void FootTactics::readLevel() {
    completePanel_ = console_.get("GamePlayScript", "LevelCompletePanel").get<std::string>();
    failPanel_ = console_.get("GamePlayScript", "LevelFailPanel").get<std::string>();
    controls_ = "/Canvas/HUD1/Controls/";
    const auto players = console_.find("component", "StatesManager");
    if (players.empty()) throw BotError("no player on foot in the level");
    player_ = players.front();
    shooter_ = console_.firstWith("HandleShooting");
    const Json lines = console_.log(0);
    logSeen_ = lines.empty() ? 0 : lines.back()["n"].get<std::uint64_t>();
    aim_.findRig();
    panelsRead_ = console_.prepareObjects({completePanel_, failPanel_}, {"active"});
    gunsRead_ = console_.prepareGet("HandleShooting", {"curBullets", "isSniperEmpty"}, shooter_);
    reloadingRead_ = console_.prepareGet("StatesManager", {"reloading"}, player_);
    aimHeldRead_ = console_.prepareGet("InputManager", {"mouse2"}, player_);
}

bool FootTactics::over() { return BotConsole::anyActive(console_.read(panelsRead_)); }

float FootTactics::gameTime() { return static_cast<float>(console_.gameTime()); }

void FootTactics::frame() { console_.frames(1); }

// Living soldiers by their heads; drones and armed vehicles by their middles.
std::vector<FootTactics::Target> FootTactics::targets() {
    std::vector<Target> found;
    std::vector<std::vector<std::string>> seen;
    for (const PlainValue& paths :
         console_.findEach({{"tag", "EnemyHead"}, {"component", "EnemyBehavior"}, {"tag", "drone"}, {"tag", "EnemyVehicle"}}))
        seen.push_back(jsonOf(paths).get<std::vector<std::string>>());
    const auto& heads = seen[0];
    for (const std::string& soldier : seen[1]) {
        if (console_.getFloat("EnemyBehavior", "Health", soldier) <= 0) continue;
        for (const std::string& head : heads)
            if (startsWith(head, soldier + "/"))
                found.push_back({soldier, head, "EnemyBehavior", {}, true, {lastSegment(head)}});
    }
    for (const std::string& drone : seen[2]) found.push_back({drone, drone, "DroneSys", {}, false, {}});
    for (const std::string& vehicle : seen[3])
        found.push_back({vehicle, vehicle, "VehicleAI", {}, false, {}});
    for (Target& t : found) pointOf(t, t.point);
    return found;
}

bool FootTactics::pointOf(const Target& target, glm::vec3& point) {
    const std::optional<glm::vec3> position = console_.activePosition(target.aimAt);
    if (!position) return false;
    const float rise = target.head ? headRise : target.healthComponent == "VehicleAI" ? vehicleRise : 0;
    point = *position + glm::vec3(0, rise, 0);
    return true;
}

// The target's health; gone (destroyed) counts as none left.
float FootTactics::healthOf(const Target& target) {
    if (!console_.exists(target.path)) return -1;
    return console_.getFloat(target.healthComponent, "Health", target.path);
}

// Machines first (they hurt the most and die of one long burst), then the soldier the aim reaches soonest.
bool FootTactics::chooseTarget(Target& chosen) {
    const float now = gameTime();
    const glm::vec3 eye = aim_.eye();
    const glm::vec2 looking = yawPitch(aim_.lookDirection());
    float best = 1e9f;
    for (const Target& t : targets()) {
        auto blocked = blockedUntil_.find(t.path);
        if (blocked != blockedUntil_.end() && blocked->second > now) continue;
        const glm::vec2 toward = yawPitch(t.point - eye);
        float cost = std::abs(std::remainder(toward.x - looking.x, 360.0f)) + std::abs(toward.y - looking.y);
        if (t.head) cost += 1000;
        if (cost < best) {
            best = cost;
            chosen = t;
        }
    }
    return best < 1e9f;
}

void FootTactics::engage(Target target) {
    if (!target.head) target.colliders = partNames(target.path, 2);
    switchTo(target.head ? Gun::sniper : Gun::rifle);
    if (!turnOnto(target, riseDegrees, false)) return;
    holdAim(true);
    if (!turnOnto(target, onTargetDegrees, true)) {
        blockedUntil_[target.path] = gameTime() + outOfSightSeconds;
        holdAim(false);
        return;
    }
    lastSighting_ = gameTime();
    if (target.head) snipe(target);
    else spray(target);
}

// Drags until the aim is within `degrees` of the target (and, aimed, the crosshair is on it).
bool FootTactics::turnOnto(const Target& target, float degrees, bool aimed) {
    const float start = gameTime();
    const float patience = aimed ? exposedSeconds : turnSeconds;
    while (!over() && gameTime() - start < patience) {
        glm::vec3 point;
        if (!pointOf(target, point)) return false;
        const float error = aim_.dragToward(point);
        frame();
        if (aimed) holdAim(true);
        if (error < degrees && (!aimed || crosshairOn(target))) return true;
    }
    return false;
}

// The HUD marks what the shot's ray strikes by the struck collider's name in
// the log, each fixed tick: a head by its own name, a machine by its parts'.
bool FootTactics::crosshairOn(const Target& target) {
    const Json lines = console_.log(logSeen_ + 1);
    if (lines.empty()) return false;
    logSeen_ = lines.back()["n"].get<std::uint64_t>();
    for (const Json& line : lines)
        if (target.colliders.count(line["text"].get<std::string>())) return true;
    return false;
}

// Names of the object and of its parts two levels down, where a machine keeps its colliders.
std::set<std::string> FootTactics::partNames(const std::string& path, int depth) {
    std::set<std::string> names{lastSegment(path)};
    if (depth == 0) return names;
    for (const std::string& child : console_.children(path)) {
        const std::set<std::string> below = partNames(path + "/" + child, depth - 1);
        names.insert(below.begin(), below.end());
    }
    return names;
}

void FootTactics::snipe(const Target& target) {
    // A thumb takes a moment between seeing the mark and pressing.
    const int reaction = std::uniform_int_distribution<int>(0, 2)(random_);
    glm::vec3 point = target.point;
    for (int f = 0; f < reaction && pointOf(target, point); ++f) {
        aim_.dragToward(point);
        frame();
    }
    const float before = healthOf(target);
    const int loaded = rounds(Gun::sniper);
    console_.key(fireKey, true);
    for (int f = 0; f < 10 && rounds(Gun::sniper) == loaded; ++f) {
        if (pointOf(target, point)) aim_.dragToward(point);
        frame();
    }
    console_.key(fireKey, false);
    frame();
    count(loaded - rounds(Gun::sniper), before, target);
    reload(Gun::sniper);
}

// Fire held while the crosshair stays on the machine, frame by frame, until
// it is destroyed or has been out of the crosshair for a moment.
void FootTactics::spray(const Target& target) {
    float lastOn = gameTime();
    bool firing = false;
    glm::vec3 point;
    while (!over() && gameTime() - lastOn < lostSightSeconds && healthOf(target) > 0 && pointOf(target, point)) {
        if (rounds(Gun::rifle) == 0) {
            console_.key(fireKey, false);
            firing = false;
            reload(Gun::rifle);
            holdAim(true);
        }
        const bool on = aim_.dragToward(point) < 1.5f && crosshairOn(target);
        if (on != firing) console_.key(fireKey, on);
        firing = on;
        if (on) lastOn = gameTime();
        const float before = healthOf(target);
        const int loaded = rounds(Gun::rifle);
        frame();
        holdAim(true);
        count(loaded - rounds(Gun::rifle), before, target);
    }
    console_.key(fireKey, false);
    frame();
}

// Shots fired since the target had `before` health; a hit is a shot after which it has less or is gone.
void FootTactics::count(int rounds, float before, const Target& target) {
    if (rounds <= 0) return;
    tally_.shots += rounds;
    if (healthOf(target) >= before) return;
    tally_.hits += 1;
    if (target.head) tally_.headShots += 1;
}

int FootTactics::rounds(Gun gun) { return roundsIn(jsonOf(console_.read(gunsRead_).front()), gun); }

int FootTactics::roundsIn(const Json& magazines, Gun gun) { return magazines[gun == Gun::sniper ? sniperSlot : 0].get<int>(); }

// In cover: the HUD's Reload, then until the weapon is ready again.
void FootTactics::reload(Gun gun) {
    aim_.lift();
    holdAim(false);
    pressControl("Reload");
    for (int f = 0; f < 600 && !over(); ++f) {
        const std::vector<PlainValue>& guns = console_.read(gunsRead_);
        const int loaded = roundsIn(jsonOf(guns[0]), gun);
        const bool sniperEmpty = boolOf(guns[1]);
        const bool ready = loaded > 0 && !boolOf(console_.read(reloadingRead_).front()) && !(gun == Gun::sniper && sniperEmpty);
        if (ready) return;
        frame();
    }
    if (!over()) throw BotError("the weapon would not reload");
}

// The Aim control held; pressed again when the game let go of it (a reload or a switch drops the aim).
void FootTactics::holdAim(bool down) {
    if (down && aiming_ && floatOf(console_.read(aimHeldRead_).front()) > 0) return;
    if (!down && !aiming_) return;
    if (aiming_) {
        console_.key(aimKey, false);
        frame();
    }
    aiming_ = down;
    if (down) {
        console_.key(aimKey, true);
        frame();
    }
}

void FootTactics::pressControl(const std::string& control) {
    console_.click(controls_ + control);
    frame();
}

void FootTactics::switchTo(Gun gun) {
    const bool sniper = console_.get("HandleShooting", "selectedGun", shooter_).get<std::string>() == "sniper";
    if (sniper == (gun == Gun::sniper)) return;
    aim_.lift();
    holdAim(false);
    pressControl("SwitchWeapon");
    console_.frames(40);  // the switch animation
}

void FootTactics::moveToNextHidePoint() {
    const int at = console_.get("AnimationHandler", "HidePointsCount", player_).get<int>();
    if (at + moveDirection_ < 0 || at + moveDirection_ > 2) moveDirection_ = -moveDirection_;
    aim_.lift();
    holdAim(false);
    pressControl(moveDirection_ > 0 ? "Right" : "Left");
    console_.frames(70);  // the run and the roll into cover take about a second
    blockedUntil_.clear();
    lastSighting_ = gameTime();
}

}  // namespace hp::bot
