#include "bot/VehicleTactics.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "bot/TouchAim.h"
#include "platform/game_math.h"

namespace hp::bot {

namespace {

constexpr int fireKey = 32;  // Space: the HUD's fire control, held
constexpr double refreshPeriod = 0.1;  // seconds of game time between looks round the field
constexpr int handOverFrames = 2000;
constexpr double levelTimeout = 3600;
constexpr int trackingFrames = 1;
constexpr int idleFrames = 4;
constexpr float maxDragPixels = 60;
constexpr float idleSettled = 0.5f;  // degrees: aimed at the spawn point closely enough to wait
constexpr float leadSeconds = 0.2f;  // how far ahead of a moving enemy the turn lands
constexpr float barrelSpread = 0.2f;  // metres either side: beyond it only one barrel is laid on the enemy
constexpr int pullsBeforeShelving = 8;  // shots without damage: the sight lies about what stands in the way
constexpr double blockedSeconds = 0.4;  // laid on the enemy with the sight still white: cover is in the way
constexpr double shelveSeconds = 1.5;
constexpr double threatMemory = 1;  // seconds the shield stays wanted after the last sign of fire
constexpr float healthDropAlarm = 0.05f;
constexpr float shieldMargin = 0.25f;  // seconds of shield left when it is cancelled, so it never recharges
constexpr float bodyDamageMax = 15;  // the gun's largest body hit before the difficulty divides it

const char* const soldier = "EnemyBehavior";
const char* const drone = "DroneSys";
const char* const vehicle = "VehicleAI";

// Soldiers first: the level is won by them alone, and each dead one's body holds back the next for a while,
// in which the shield holds off the drones and vehicles until the gun comes round to them.
int priority(const std::string& component) {
    if (component == soldier) return 0;
    if (component == vehicle) return 1;
    return 2;
}

// Where the gun is laid on a drone or vehicle, above its root; a soldier's is read off his capsule.
float aimHeight(const std::string& component) { return component == vehicle ? 1.0f : 0.0f; }
// Near enough to rank the enemies by the turn each needs.
float rankingHeight(const std::string& component) { return component == soldier ? 1.0f : aimHeight(component); }
constexpr float spawnAimHeight = 1.1f;  // a standing soldier's upper chest
constexpr float headAbove = 0.15f;  // the head's centre over the top of the body's capsule

// How far off the aim point a shot still strikes.
float hitRadius(const std::string& component) {
    if (component == soldier) return 0.3f;
    if (component == vehicle) return 0.8f;
    return 0.2f;
}

// Degrees of yaw right and of tilt down that turn `from` onto `to`.
glm::vec2 turnBetween(glm::vec3 from, glm::vec3 to) {
    const glm::vec2 a = yawPitch(from);
    const glm::vec2 b = yawPitch(to);
    return {std::remainder(b.x - a.x, 360.0f), a.y - b.y};
}

}  // namespace

VehicleTactics::VehicleTactics(BotConsole& console, std::uint32_t seed) : console_(console), rng_(seed) {}

LevelTally VehicleTactics::play() {
    waitForHandOver();
    readRig();
    while (!levelOver()) tick();
    holdFire(false);
    if (fingerDown_) console_.touch({});
    fingerDown_ = false;
    return tally_;
}

// ---- the level around the turret ----

void VehicleTactics::waitForHandOver() {
    const Json huds = console_.get("GamePlayScript", "HUD");
    hud_ = huds.at(1).get<std::string>();
    completePanel_ = console_.get("GamePlayScript", "LevelCompletePanel").get<std::string>();
    failPanel_ = console_.get("GamePlayScript", "LevelFailPanel").get<std::string>();
    const double before = console_.time()["unscaledTime"].get<double>();
    console_.frames(1);
    frameTime_ = static_cast<float>(console_.time()["unscaledTime"].get<double>() - before);
    if (!console_.waitForActive(hud_, handOverFrames * frameTime_))
        throw BotError("the opening camera never handed the turret over");
}

void VehicleTactics::readRig() {
    const std::string rig = console_.get("GamePlayScript", "sensitvity").at(1).get<std::string>();
    degreesPerPixel_ = getFloat("FreeCameraLook", "turnSpeed", rig) * getFloat("FreeCameraLook", "sensitvity", rig);
    if (degreesPerPixel_ <= 0) throw BotError("the turret does not turn with a drag");
    smoothing_ = getFloat("FreeCameraLook", "turnsmoothing", rig);
    yawLimits_ = {-getFloat("FreeCameraLook", "limitXMin", rig), getFloat("FreeCameraLook", "limitXMax", rig)};
    tiltLimits_ = {-getFloat("FreeCameraLook", "tiltMin", rig), getFloat("FreeCameraLook", "tiltMax", rig)};
    rig_ = rig;
    firePointPaths_ = console_.get("csGun", "FirePoint").get<std::vector<std::string>>();
    if (firePointPaths_.empty()) throw BotError("the turret's gun has no fire point");
    magazine_ = console_.get("csGun", "MaxBulletAmmo").get<int>();
    lastAmmo_ = console_.get("csGun", "BulletAmmo").get<int>();
    difficulty_ = getFloat("Level_Selection", "currentDifficulty");
    shieldButton_ = console_.get("MiniGun", "ShieldButton").get<std::string>();
    // The sight's first tinted image: child 0 of the crosshair holds the five.
    const std::string crosshair = console_.get("csGun", "CrossHair").get<std::string>();
    const std::string tints = crosshair + "/" + console_.children(crosshair).at(0);
    sight_ = tints + "/" + console_.children(tints).at(0);
    lastHealth_ = getFloat("VehiclePlayer", "PlayerHealth");
    gun_ = console_.firstWith("csGun");
    shield_ = console_.firstWith("MiniGun");
    hull_ = console_.firstWith("VehiclePlayer");
    hudRead_ = console_.prepareObjects({hud_}, {"active"});
    barrelsRead_ = console_.prepareObjects(firePointPaths_, {"position", "rotation"});
    smoothingRead_ = console_.prepareGet("FreeCameraLook", {"smoothX", "smoothY", "smoothXvelocity", "smoothYvelocity"}, rig_);
    anglesRead_ = console_.prepareGet("FreeCameraLook", {"lookAngle", "tiltAngle"}, rig_);
    sightRead_ = console_.prepareGet("Image", {"color"}, sight_);
    shieldRead_ = console_.prepareGet("MiniGun", {"isShieldAnim", "disableShieldIn", "isShieldTime"}, shield_);
    hullHealthRead_ = console_.prepareGet("VehiclePlayer", {"PlayerHealth"}, hull_);
    ammoRead_ = console_.prepareGet("csGun", {"BulletAmmo"}, gun_);
}

bool VehicleTactics::levelOver() {
    const std::vector<PlainValue>& hud = console_.read(hudRead_);
    if (boolOf(hud[0]) && boolOf(hud[1])) return false;
    if (console_.eitherActive(completePanel_, failPanel_)) return true;
    throw BotError("the vehicle's HUD went away with no end panel");
}

void VehicleTactics::tick() {
    now_ = console_.gameTime();
    if (now_ > levelTimeout) throw BotError("the level runs past an hour of game time");
    readGun();
    if (now_ >= nextRefresh_) {
        refreshEnemies();
        pickTarget();
        nextRefresh_ = now_ + refreshPeriod;
    }
    std::optional<glm::vec3> point = trackTarget();
    if (!point) {
        pickTarget();
        point = trackTarget();
    }
    const bool engaged = point.has_value();
    if (!engaged) point = spawnPoint();
    const std::optional<Aim> aim = point ? aimAt(*point) : std::nullopt;
    if (aim) steer(*aim);
    const bool clear = engaged && aim && onTarget(*aim) && lineClear();
    // Waiting for the next soldier, the rest of the magazine goes, so the reload is done when he comes.
    const bool emptying = enemies_.empty() && lastAmmo_ > 0;
    holdFire(clear || emptying);
    guard();
    const float healthBefore = target_ ? target_->health : 0;
    const bool waiting = !engaged && (!aim || glm::length(aim->error) < idleSettled);
    console_.frames(waiting ? idleFrames : trackingFrames);
    if (fingerDown_) console_.touch({});
    fingerDown_ = false;
    countShots(healthBefore);
}

// ---- choosing and following an enemy ----

void VehicleTactics::refreshEnemies() {
    enemies_.clear();
    const std::vector<PlainValue>& seen = console_.findEach(
        {{"component", vehicle}, {"component", drone}, {"component", soldier}, {"name", "grenade_indicator(Clone)"}});
    const char* const kinds[] = {vehicle, drone, soldier};
    for (int kind = 0; kind < 3; ++kind) {
        const char* const component = kinds[kind];
        for (const Json& found : jsonOf(seen[kind])) {
            const std::string& path = found.get_ref<const std::string&>();
            const std::vector<PlainValue>& vitals = console_.read(readsOf(path, component).vitals);
            const float health = floatOf(vitals[0]);
            if (health <= 0) continue;
            enemies_.push_back({path, component, health, boolOf(vitals[1])});
        }
    }
    grenade_ = !jsonOf(seen[3]).empty();
}

void VehicleTactics::pickTarget() {
    const std::vector<PlainValue>& angles = console_.read(anglesRead_);
    lookAngle_ = floatOf(angles[0]);
    tiltAngle_ = floatOf(angles[1]);
    std::optional<Lock> best;
    int bestPriority = std::numeric_limits<int>::max();
    float bestTurn = std::numeric_limits<float>::max();
    for (bool allowShelved : {false, true}) {
        for (const Enemy& enemy : enemies_) {
            if (!allowShelved && shelved(enemy.path)) continue;
            const std::optional<glm::vec3> seen = activePosition(enemy.path, enemy.component);
            if (!seen) continue;
            const glm::vec3 position = *seen;
            const std::optional<Aim> aim = aimAt(position + glm::vec3(0, rankingHeight(enemy.component), 0));
            if (!aim || !reachable(*aim)) continue;
            const int rank = priority(enemy.component);
            const float turn = glm::length(aim->error);
            if (rank > bestPriority || (rank == bestPriority && turn >= bestTurn)) continue;
            bestPriority = rank;
            bestTurn = turn;
            best = Lock{enemy.path, enemy.component, enemy.health, position, now_};
        }
        if (best) break;
    }
    const bool keep = target_ && best &&
                      (best->path == target_->path ||
                       (priority(target_->component) <= bestPriority && !shelved(target_->path)));
    if (!keep) target_ = best;
}

bool VehicleTactics::shelved(const std::string& path) const {
    const auto it = shelvedUntil_.find(path);
    return it != shelvedUntil_.end() && it->second > now_;
}

// The point to lay the gun on this tick, ahead of the enemy by its pace; none once it is dead or gone.
std::optional<glm::vec3> VehicleTactics::trackTarget() {
    if (!target_) return std::nullopt;
    const std::optional<glm::vec3> seen = activePosition(target_->path, target_->component);
    target_->health = seen ? health(target_->path, target_->component) : 0;
    if (target_->health <= 0) {
        const std::string dead = target_->path;
        std::erase_if(enemies_, [&dead](const Enemy& e) { return e.path == dead; });
        target_.reset();
        return std::nullopt;
    }
    const glm::vec3 position = *seen;
    const double elapsed = now_ - target_->lastSeen;
    if (elapsed > 0) {
        const glm::vec3 pace = (position - target_->lastPosition) / static_cast<float>(elapsed);
        target_->velocity = 0.5f * (target_->velocity + pace);
    }
    target_->lastPosition = position;
    target_->lastSeen = now_;
    const float height = aimHeightOf(target_->path, target_->component, target_->overCover);
    return position + glm::vec3(0, height, 0) + target_->velocity * leadSeconds;
}

// Reinforcements walk in from the level's spawn point: the gun waits on it.
std::optional<glm::vec3> VehicleTactics::spawnPoint() {
    if (spawnPoint_) return spawnPoint_;
    const std::string points = console_.get("GamePlayScript", "instantiatePoint").get<std::string>();
    const int level = console_.get("Level_Selection", "currentLevel").get<int>();
    const std::vector<std::string> levels = console_.children(points);
    if (level < 1 || level > static_cast<int>(levels.size())) return std::nullopt;
    const std::string levelPoint = points + "/" + levels[level - 1];
    const std::vector<std::string> spots = console_.children(levelPoint);
    if (spots.empty()) return std::nullopt;
    const std::optional<glm::vec3> spot = console_.position(levelPoint + "/" + spots[0]);
    if (!spot) return std::nullopt;
    spawnPoint_ = *spot + glm::vec3(0, spawnAimHeight, 0);
    return spawnPoint_;
}

// ---- laying the gun ----

void VehicleTactics::readGun() {
    barrels_.clear();
    const std::vector<PlainValue>& seen = console_.read(barrelsRead_);
    for (std::size_t i = 0; i < seen.size(); i += 3) {
        if (!boolOf(seen[i])) throw BotError("a fire point of the turret's gun went away");
        barrels_.push_back({vec3Of(seen[i + 1]), forward(eulerToQuat(vec3Of(seen[i + 2])))});
    }
    const std::vector<PlainValue>& smoothing = console_.read(smoothingRead_);
    smooth_ = {floatOf(smoothing[0]), floatOf(smoothing[1])};
    smoothVelocity_ = {floatOf(smoothing[2]), floatOf(smoothing[3])};
}

// The turn that lays the barrels on the point: both, while their shots still fall close together there;
// beyond that the first barrel alone, so that at least one shot of each pair strikes.
std::optional<VehicleTactics::Aim> VehicleTactics::aimAt(glm::vec3 point) const {
    glm::vec2 first{0};
    glm::vec2 last{0};  // the barrel whose line the sight's tint reports
    float distance = 0;
    for (std::size_t i = 0; i < barrels_.size(); ++i) {
        const glm::vec3 toPoint = point - barrels_[i].first;
        distance = glm::length(toPoint);
        if (distance < 1e-3f) return std::nullopt;
        last = turnBetween(barrels_[i].second, toPoint);
        if (i == 0) first = last;
    }
    glm::vec2 error = last;
    if (barrels_.size() == 2) {
        const float spread = glm::radians(std::abs(first.x - last.x)) / 2 * distance;
        if (spread < barrelSpread) error = (first + last) / 2.0f;
    }
    return Aim{error, distance};
}

bool VehicleTactics::reachable(const Aim& aim) const {
    const float yaw = lookAngle_ + aim.error.x;
    const float tilt = tiltAngle_ + aim.error.y;
    return yaw >= yawLimits_.x && yaw <= yawLimits_.y && tilt >= tiltLimits_.x && tilt <= tiltLimits_.y;
}

bool VehicleTactics::onTarget(const Aim& aim) const {
    return target_ && glm::radians(glm::length(aim.error)) * aim.distance < hitRadius(target_->component);
}

// The sight turns red while the gun's line meets an enemy; laid on one and still white, cover is in the
// way, and after a moment the gun looks for another.
bool VehicleTactics::lineClear() {
    const bool red = jsonOf(console_.read(sightRead_).front()).at(1).get<float>() < 0.5f;
    if (red) {
        blockedSince_.reset();
        return true;
    }
    if (!blockedSince_) blockedSince_ = now_;
    if (now_ - *blockedSince_ <= blockedSeconds) return false;
    blockedSince_.reset();
    if (target_->component == soldier && !target_->overCover) {
        target_->overCover = true;  // over the top of the cover, at his head
        return false;
    }
    shelvedUntil_[target_->path] = now_ + shelveSeconds;
    target_.reset();
    return false;
}

// A soldier is laid on at his upper chest, standing or crouching, from his capsule; over cover, at his head
// just above it.
float VehicleTactics::aimHeightOf(const std::string& path, const std::string& component, bool overCover) {
    if (component != soldier) return aimHeight(component);
    const std::vector<PlainValue>& capsule = console_.read(*readsOf(path, component).capsule);
    const float centre = jsonOf(capsule[0]).at(1).get<float>();
    const float height = floatOf(capsule[1]);
    return centre + (overCover ? 0.5f * height + headAbove : 0.25f * height);
}

VehicleTactics::EnemyReads& VehicleTactics::readsOf(const std::string& path, const std::string& component) {
    const auto known = enemyReads_.find(path);
    if (known != enemyReads_.end() && known->second.component == component) return known->second;
    EnemyReads reads{component, console_.prepareObjects({path}, {"active", "position"}),
                     console_.prepareGet(component, {"Health", component == soldier ? "isFiringAtTheMoment" : "isAtPos"}, path),
                     std::nullopt};
    if (component == soldier) reads.capsule = console_.prepareGet("CapsuleCollider", {"center", "height"}, path);
    return enemyReads_.insert_or_assign(path, std::move(reads)).first->second;
}

std::optional<glm::vec3> VehicleTactics::activePosition(const std::string& path, const std::string& component) {
    const std::vector<PlainValue>& state = console_.read(readsOf(path, component).state);
    if (!boolOf(state[0]) || !boolOf(state[1])) return std::nullopt;
    return vec3Of(state[2]);
}

float VehicleTactics::health(const std::string& path, const std::string& component) {
    return floatOf(console_.read(readsOf(path, component).vitals).front());
}

// One frame of drag that, with the turn the smoothing still has to give, ends on the aim.
void VehicleTactics::steer(const Aim& aim) {
    const float yawComing = turnStillComing(smooth_.x, smoothVelocity_.x);
    const float tiltComing = -turnStillComing(smooth_.y, smoothVelocity_.y);
    const float dx = std::clamp((aim.error.x - yawComing) / degreesPerPixel_, -maxDragPixels, maxDragPixels);
    const float dy = std::clamp(-(aim.error.y - tiltComing) / degreesPerPixel_, -maxDragPixels, maxDragPixels);
    if (std::abs(dx) < 0.01f && std::abs(dy) < 0.01f) return;
    if (!fingerDown_) {
        std::uniform_real_distribution<float> across(0.35f, 0.75f);  // a thumb lands somewhere mid-screen
        finger_ = {1280 * across(rng_), 720 * across(rng_)};
    }
    finger_ += glm::vec2(dx, dy);
    console_.touch({Touch{0, finger_, {dx, dy}, TouchPhase::moved}});
    fingerDown_ = true;
}

// Degrees the smoothed drag still turns once the finger stops, frame by frame as the rig eases it out.
float VehicleTactics::turnStillComing(float smooth, float velocity) const {
    if (smoothing_ <= 0) return 0;
    constexpr float noSpeedLimit = std::numeric_limits<float>::infinity();
    float coming = 0;
    for (int frame = 0; frame < 300 && (std::abs(smooth) > 1e-4f || std::abs(velocity) > 1e-3f); ++frame) {
        smooth = smoothDamp(smooth, 0, velocity, smoothing_, noSpeedLimit, frameTime_);
        coming += smooth;
    }
    return coming * degreesPerPixel_;
}

void VehicleTactics::holdFire(bool down) {
    if (down == firing_) return;
    console_.key(fireKey, down);
    firing_ = down;
}

// ---- the shield ----

// Up while something threatens the hull; cancelled just before it runs out, which leaves it ready at once,
// and raised again at once while the threat lasts.
void VehicleTactics::guard() {
    const bool threat = underThreat();
    const std::vector<PlainValue>& shield = console_.read(shieldRead_);
    const bool raised = boolOf(shield[0]);
    const float left = floatOf(shield[1]);
    const bool recharging = boolOf(shield[2]);
    if (raised) {
        if (left >= shieldMargin) return;
        console_.click(shieldButton_);
        if (threat) console_.click(shieldButton_);
    } else if (threat && !recharging) {
        console_.click(shieldButton_);
    }
}

// Fire is a hull that lost health, an enemy firing (a soldier's muzzle, a drone's or vehicle's window) or a
// grenade's ring on the vehicle; the threat lasts a moment past the last sign, over the gaps between bursts.
bool VehicleTactics::underThreat() {
    const float health = floatOf(console_.read(hullHealthRead_).front());
    const bool hit = health < lastHealth_ - healthDropAlarm;
    lastHealth_ = health;
    const bool firing = std::any_of(enemies_.begin(), enemies_.end(), [](const Enemy& e) { return e.firing; });
    if (hit || firing || grenade_) lastThreat_ = now_;
    return lastThreat_ && now_ - *lastThreat_ < threatMemory;
}

// ---- the tally ----

// The gun's magazine count tells the shots; the enemy's health, read before and after, whether they struck.
void VehicleTactics::countShots(float targetHealthBefore) {
    const int ammo = intOf(console_.read(ammoRead_).front());
    const int pulls = magazine_ > 0 ? (ammo - lastAmmo_ + magazine_) % magazine_ : 0;
    lastAmmo_ = ammo;
    tally_.shots += pulls;
    if (!target_ || pulls == 0) return;
    const bool there = boolOf(console_.read(readsOf(target_->path, target_->component).state).front());
    const float health = there ? this->health(target_->path, target_->component) : 0;
    const float damage = targetHealthBefore - health;
    target_->health = health;
    if (damage <= 0) {
        target_->pullsSinceDamage += pulls;
        if (target_->pullsSinceDamage >= pullsBeforeShelving) {
            shelvedUntil_[target_->path] = now_ + shelveSeconds;
            target_.reset();
        }
        return;
    }
    tally_.hits += pulls;
    target_->pullsSinceDamage = 0;
    // No pair of body hits takes as much as one head hit.
    if (target_->component == soldier && damage > 2 * bodyDamageMax / difficulty_) tally_.headShots += 1;
}

// ---- console reads ----

float VehicleTactics::getFloat(const std::string& component, const std::string& field, const std::string& path) {
    return console_.getFloat(component, field, path);
}

}  // namespace hp::bot
