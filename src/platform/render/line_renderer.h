#pragma once
#include <vector>

#include <glm/vec3.hpp>

#include "platform/color.h"
#include "platform/component.h"
#include "platform/reflect.h"
#include "platform/render/material_instance.h"

namespace hp {

// A polyline the window draws (laser lines, trails). Its points are in world
// space, or in the object's own space when useWorldSpace is off.
class LineRenderer : public Component {
public:
    std::vector<glm::vec3> positions;
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Color color = Color::white();
    MaterialInstance material;
    bool useWorldSpace = true;

    int positionCount() const { return static_cast<int>(positions.size()); }
    // Points added at the end start at the origin; a negative count is logged and ignored.
    void setPositionCount(int count);
    // An index outside the line is logged and changes nothing.
    void setPosition(int index, glm::vec3 position);

    static void reflect(Reflect<LineRenderer>& r);
};

}  // namespace hp
