#pragma once
#include <string>
#include <string_view>
#include <utility>

#include <glm/vec3.hpp>

#include "platform/component.h"
#include "platform/reflect.h"

namespace hp {

class PathManager;

// What a follower does on reaching the path's last waypoint.
enum class PathLoopType { none, loop, pingPong };

template <>
struct EnumNames<PathLoopType> {
    static constexpr std::pair<std::string_view, PathLoopType> list[] = {
        {"none", PathLoopType::none}, {"loop", PathLoopType::loop}, {"pingPong", PathLoopType::pingPong}};
};

// Moves its object along a path's waypoints at `speed` units per second of
// game time, on frame ticks. Each waypoint is reached exactly; what is left
// of the tick's distance carries on towards the next one.
class PathFollower : public Component {
public:
    Ref<PathManager> path;
    // The path's registry name: used to find the path when `path` is empty, and
    // kept equal to the name of the path being followed.
    std::string pathName;
    float speed = 5.0f;
    PathLoopType loopType = PathLoopType::none;
    // Travel first from where the object stands to the first waypoint, instead of jumping there.
    bool moveToPath = false;
    bool orientToPath = false;  // face the direction of travel
    bool moveOnStart = true;    // start moving at the first tick when a path is set

    // Stops, takes the path (null only stops) and starts moving along it.
    void setPath(PathManager* newPath);
    // Starts from the path's beginning; a missing or empty path is logged and nothing moves.
    void startMove();
    void stop() { moving_ = false; }
    bool isMoving() const { return moving_; }
    // The waypoint being travelled to, or the one the follower stopped at.
    int currentPointIndex() const { return target_; }

    void start() override;
    void update() override;

    static void reflect(Reflect<PathFollower>& r);

private:
    PathManager* resolvePath();
    void advance(const PathManager& route, float distance);
    void arrive(int waypointCount);
    void face(glm::vec3 direction);
    void complain(std::string_view what) const;

    bool moving_ = false;
    int target_ = 0;
    int direction_ = 1;  // +1 forwards, -1 on the way back of a ping-pong
};

}  // namespace hp
