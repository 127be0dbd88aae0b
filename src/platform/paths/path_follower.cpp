/*
 * Drives an object from waypoint to waypoint. startMove() resolves the path and sets the first
 * target; on each tick update() turns speed into a distance, advance() spends it along the
 * segments, and arrive() picks the next target or stops. The waypoints are read afresh each time,
 * so they may move or change in number during travel.
 */
#include "platform/paths/path_follower.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "platform/engine.h"
#include "platform/game_math.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/paths/path_manager.h"
#include "platform/paths/path_registry.h"

namespace hp {

HP_COMPONENT(PathFollower);

void PathFollower::reflect(Reflect<PathFollower>& r) {
    r.field("path", &PathFollower::path)
        .field("pathName", &PathFollower::pathName)
        .field("speed", &PathFollower::speed)
        .field("loopType", &PathFollower::loopType)
        .field("moveToPath", &PathFollower::moveToPath)
        .field("orientToPath", &PathFollower::orientToPath)
        .field("moveOnStart", &PathFollower::moveOnStart)
        .method("startMove", &PathFollower::startMove)
        .method("stop", &PathFollower::stop)
        .method("isMoving", &PathFollower::isMoving)
        .method("currentPointIndex", &PathFollower::currentPointIndex);
}

void PathFollower::setPath(PathManager* newPath) {
    path = newPath;
    if (newPath) return startMove();
    stop();
    // Cleared so that a later startMove() cannot find the old path again by name.
    pathName.clear();
}

void PathFollower::startMove() {
    // Stopping first leaves the follower idle, not still on its old route, when the new start
    // fails.
    stop();
    PathManager* route = resolvePath();
    if (!route) return;
    if (route->waypointCount() == 0) return complain("path \"" + route->pathName() + "\" has no waypoints");
    moving_ = true;
    direction_ = 1;
    target_ = 0;
    if (moveToPath) return;
    transform()->setPosition(route->waypointPosition(0));
    // The jump counts as reaching waypoint 0, so travel heads for waypoint 1, and a path of one
    // point stops at once.
    arrive(route->waypointCount());
}

PathManager* PathFollower::resolvePath() {
    if (!path && pathName.empty()) {
        complain("no path to follow");
        return nullptr;
    }
    // An assigned path wins; the name is looked up only when the reference is empty or its target
    // has been destroyed.
    if (!path) path = Engine::current().service<PathRegistry>().find(pathName);
    if (!path) {
        complain("no path named \"" + pathName + "\"");
        return nullptr;
    }
    pathName = path->pathName();
    return path.get();
}

void PathFollower::start() {
    // A follower with neither path nor name stays quiet instead of logging, and a move already
    // begun by code is not restarted.
    if (moveOnStart && !moving_ && (path || !pathName.empty())) startMove();
}

void PathFollower::update() {
    if (!moving_) return;
    const PathManager* route = path.get();
    if (!route || route->waypointCount() == 0) return stop();
    // Waypoints may have been removed since the last tick: target 4 on a path cut to 3 points
    // becomes 2.
    target_ = std::min(target_, route->waypointCount() - 1);
    advance(*route, std::max(0.0f, speed) * Time::deltaTime());
}

// With distance 5 and gaps of 2 and 10, the object reaches the first waypoint and goes 3 units
// towards the next.
void PathFollower::advance(const PathManager& route, float distance) {
    Transform& self = *transform();
    const int count = route.waypointCount();
    // Arrivals that covered no ground: more than a lap of them means every
    // waypoint sits on the same spot, so there is nowhere to go this tick.
    int idleArrivals = 0;
    while (moving_ && distance > 0 && idleArrivals <= count) {
        const glm::vec3 from = self.position();
        const glm::vec3 goal = route.waypointPosition(target_);
        const float gap = glm::length(goal - from);
        face(goal - from);
        if (gap > distance) {
            self.setPosition(from + (goal - from) * (distance / gap));
            return;
        }
        self.setPosition(goal);
        distance -= gap;
        idleArrivals = gap > 0 ? 0 : idleArrivals + 1;
        arrive(count);
    }
}

void PathFollower::arrive(int waypointCount) {
    const int last = waypointCount - 1;
    // With a single waypoint, ping-pong would otherwise turn round and step to index -1.
    if (last == 0) return stop();
    switch (loopType) {
        case PathLoopType::none:
            // target_ stays on the last waypoint, which currentPointIndex() then reports.
            if (target_ >= last) return stop();
            ++target_;
            return;
        case PathLoopType::loop:
            target_ = (target_ + 1) % waypointCount;
            return;
        case PathLoopType::pingPong:
            // The turn is made before the step, so end points are not visited twice: three
            // waypoints give 0, 1, 2, 1, 0, 1.
            if (target_ + direction_ < 0 || target_ + direction_ > last) direction_ = -direction_;
            target_ += direction_;
            return;
    }
}

void PathFollower::face(glm::vec3 direction) {
    // A zero direction gives no heading, so the previous rotation is kept.
    if (orientToPath && glm::length(direction) > 0) transform()->setRotation(lookRotation(direction));
}

void PathFollower::complain(std::string_view what) const {
    Debug::log("PathFollower on " + gameObject()->path() + ": " + std::string(what));
}

}  // namespace hp
