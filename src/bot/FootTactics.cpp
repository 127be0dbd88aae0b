#include "bot/FootTactics.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

namespace hp::bot {
namespace {

constexpr int aimKey = 324;    // the right mouse button: the HUD's Aim control while held
constexpr int fireKey = ' ';   // Space: the HUD's Fire control while held
constexpr float onTargetDegrees = 0.35f;
constexpr float engageSeconds = 3;     // to bring the crosshair onto one target
constexpr float outOfSightSeconds = 4; // a target that would not come into the crosshair is left that long
constexpr float movePatience = 6;      // seconds with nothing in sight before another hide point
constexpr float levelTimeout = 900;    // game seconds; a level that long is stuck
constexpr float headHeight = 0.08f;    // above the head collider's centre: the head's upper half clears cover first

std::string lastSegment(const std::string& path) { return path.substr(path.rfind('/') + 1); }

bool startsWith(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }

}  // namespace

FootTactics::FootTactics(BotConsole& console, std::uint32_t seed, float frameSeconds)
    : console_(console), random_(seed), frameSeconds_(frameSeconds), aim_(console, frameSeconds) {}

LevelTally FootTactics::play() {
    readLevel();
    const float start = gameTime();
    switchToSniper();
    lastSighting_ = gameTime();
    while (!over()) {
        if (gameTime() - start > levelTimeout) throw BotError("the level did not end in " + std::to_string(int(levelTimeout)) + " s");
        Target target;
        if (chooseTarget(target)) {
            engage(target);
        } else {
            holdAim(false);
            aim_.lift();
            if (gameTime() - lastSighting_ > movePatience) moveToNextHidePoint();
            console_.frames(5);
        }
    }
    aim_.lift();
    holdAim(false);
    return tally_;
}

void FootTactics::readLevel() {
    completePanel_ = console_.get("GamePlayScript", "LevelCompletePanel").get<std::string>();
    failPanel_ = console_.get("GamePlayScript", "LevelFailPanel").get<std::string>();
    controls_ = "/Canvas/HUD1/Controls/";
    logSeen_ = 0;
    newLogLines();
    aim_.findRig();
}

bool FootTactics::over() { return console_.active(completePanel_) || console_.active(failPanel_); }

float FootTactics::gameTime() { return console_.time()["time"].get<float>(); }

void FootTactics::frame() { console_.frames(1); }

Json FootTactics::newLogLines() {
    Json lines = console_.log(logSeen_ + 1);
    if (!lines.empty()) logSeen_ = lines.back()["n"].get<std::uint64_t>();
    return lines;
}

// Living soldiers by their heads; drones and armed vehicles by their middles.
std::vector<FootTactics::Target> FootTactics::targets() {
    std::vector<Target> found;
    const auto heads = console_.find("tag", "EnemyHead");
    for (const std::string& soldier : console_.find("component", "EnemyBehavior")) {
        if (console_.get("EnemyBehavior", "Health", soldier).get<float>() <= 0) continue;
        for (const std::string& head : heads)
            if (startsWith(head, soldier + "/"))
                found.push_back({soldier, head, vec3Of(console_.object(head)["position"]) + glm::vec3(0, headHeight, 0), true});
    }
    for (const char* tag : {"drone", "EnemyVehicle"})
        for (const std::string& machine : console_.find("tag", tag)) {
            const Json state = console_.object(machine);
            found.push_back({machine, machine, vec3Of(state["position"]) + glm::vec3(0, 0.6f, 0), false});
        }
    return found;
}

std::map<std::string, float> FootTactics::healths() {
    std::map<std::string, float> all;
    for (const std::string& soldier : console_.find("component", "EnemyBehavior"))
        all[soldier] = console_.get("EnemyBehavior", "Health", soldier).get<float>();
    for (const std::string& drone : console_.find("component", "DroneSys"))
        all[drone] = console_.get("DroneSys", "Health", drone).get<float>();
    for (const std::string& vehicle : console_.find("component", "VehicleAI"))
        all[vehicle] = console_.get("VehicleAI", "Health", vehicle).get<float>();
    return all;
}

// Soldiers before machines (only soldiers end the level), then the one the aim reaches soonest.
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
        if (!t.head) cost += 1000;
        if (cost < best) {
            best = cost;
            chosen = t;
        }
    }
    return best < 1e9f;
}

void FootTactics::engage(const Target& target) {
    holdAim(true);
    const float start = gameTime();
    while (!over() && gameTime() - start < engageSeconds) {
        const Json state = console_.object(target.aimAt);
        if (!state.value("exists", false) || !state.value("active", false)) return;
        const glm::vec3 point = vec3Of(state["position"]) + glm::vec3(0, target.head ? headHeight : 0.6f, 0);
        const float error = aim_.dragToward(point);
        frame();
        if (error < onTargetDegrees && crosshairOn(target, newLogLines())) {
            lastSighting_ = gameTime();
            // A thumb takes a moment between seeing the mark and pressing.
            const int reaction = std::uniform_int_distribution<int>(0, 2)(random_);
            for (int f = 0; f < reaction; ++f) {
                aim_.dragToward(point);
                frame();
            }
            return fire(target);
        }
    }
    blockedUntil_[target.path] = gameTime() + outOfSightSeconds;
}

// The HUD marks what the shot's ray strikes by the struck collider's name in the log, each fixed tick.
bool FootTactics::crosshairOn(const Target& target, const Json& lines) {
    const std::string name = lastSegment(target.aimAt);
    for (const Json& line : lines)
        if (line["text"] == name) return true;
    return false;
}

void FootTactics::fire(const Target& target) {
    const std::map<std::string, float> before = healths();
    const int rounds = console_.get("HandleShooting", "curBullets")[1].get<int>();
    console_.key(fireKey, true);
    for (int f = 0; f < 10 && console_.get("HandleShooting", "curBullets")[1].get<int>() == rounds; ++f) {
        aim_.dragToward(target.point);
        frame();
    }
    console_.key(fireKey, false);
    frame();
    if (console_.get("HandleShooting", "curBullets")[1].get<int>() >= rounds) return;
    ++tally_.shots;
    const std::map<std::string, float> after = healths();
    bool hit = false;
    for (const auto& [path, health] : before) {
        auto now = after.find(path);
        if (now == after.end() || now->second < health) hit = true;
    }
    if (hit) {
        ++tally_.hits;
        if (target.head) ++tally_.headShots;
    }
    reload();
}

void FootTactics::reload() {
    aim_.lift();
    holdAim(false);
    pressControl("Reload");
    for (int f = 0; f < 600; ++f) {
        if (!console_.get("HandleShooting", "isSniperEmpty").get<bool>() &&
            !console_.get("StatesManager", "reloading").get<bool>() &&
            console_.get("HandleShooting", "curBullets")[1].get<int>() > 0)
            return;
        if (over()) return;
        frame();
    }
    throw BotError("the sniper rifle would not reload");
}

void FootTactics::holdAim(bool down) {
    if (aiming_ == down) return;
    console_.key(aimKey, down);
    aiming_ = down;
    frame();
    if (down) console_.frames(12);  // up out of cover, the scope's zoom settling
}

void FootTactics::pressControl(const std::string& control) {
    if (!console_.click(controls_ + control)) frame();
    frame();
}

void FootTactics::switchToSniper() {
    if (console_.get("HandleShooting", "selectedGun").get<std::string>() == "sniper") return;
    pressControl("SwitchWeapon");
    console_.frames(40);
}

void FootTactics::moveToNextHidePoint() {
    const int at = console_.get("AnimationHandler", "HidePointsCount").get<int>();
    if (at + moveDirection_ < 0 || at + moveDirection_ > 2) moveDirection_ = -moveDirection_;
    pressControl(moveDirection_ > 0 ? "Right" : "Left");
    console_.frames(70);  // the run and the roll into cover take about a second
    blockedUntil_.clear();
    lastSighting_ = gameTime();
}

}  // namespace hp::bot
