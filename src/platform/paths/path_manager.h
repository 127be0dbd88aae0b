#pragma once
#include <string>

#include <glm/vec3.hpp>

#include "platform/color.h"
#include "platform/component.h"
#include "platform/reflect.h"

namespace hp {

// A named waypoint path: its object's children are the waypoints, in order,
// and the object's name is the path's name. Enabled paths are found by name
// through the engine's PathRegistry.
class PathManager : public Component {
public:
    Color color{0.0f, 1.0f, 0.0f, 1.0f};  // how the path is drawn

    const std::string& pathName() const;
    int waypointCount() const;
    // World position of waypoint `index`; the index must be below waypointCount().
    glm::vec3 waypointPosition(int index) const;

    void onEnable() override;
    void onDisable() override;

    static void reflect(Reflect<PathManager>& r);
};

}  // namespace hp
