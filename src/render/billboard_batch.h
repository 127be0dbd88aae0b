#pragma once
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

#include "render/camera_view.h"

namespace hp {

struct BillboardVertex {
    glm::vec3 position;
    glm::vec4 color;
    glm::vec2 corner;  // -1..1 across a particle, for its round edge
    float round;       // 1 for particles, 0 for flat line strips
};

// Camera-facing quads built on the CPU each frame: line renderers' strips and particles.
class BillboardBatch {
public:
    void clear() { vertices_.clear(); }
    const std::vector<BillboardVertex>& vertices() const { return vertices_; }

    // A polyline whose width goes from startWidth at the first point to endWidth at the last.
    void addLine(const std::vector<glm::vec3>& points, float startWidth, float endWidth, glm::vec4 color,
                 const CameraView& view);
    // A round particle of diameter `size`.
    void addParticle(glm::vec3 position, float size, glm::vec4 color, const CameraView& view);

private:
    void addQuad(const glm::vec3 (&corners)[4], glm::vec4 color, float round);

    std::vector<BillboardVertex> vertices_;
};

}  // namespace hp
