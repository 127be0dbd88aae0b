/*
 * Turns polylines and particles into triangles that face the camera, collected in one vertex list.
 * Both kinds end in addQuad, which stores six vertices per quad. The list grows until it is
 * cleared, so a new frame must start with clear().
 */
#include "render/billboard_batch.h"

#include <glm/geometric.hpp>

namespace hp {
namespace {

// The sideways offset of a strip through `a` and `b` as the camera sees it.
glm::vec3 sideOf(glm::vec3 a, glm::vec3 b, const CameraView& view) {
    const glm::vec3 along = b - a;
    const glm::vec3 side = glm::cross(along, view.position - a);
    const float length = glm::length(side);
    // The cross product vanishes when the camera looks straight along the strip. The camera's up
    // direction then stands in, which avoids a division by zero.
    return length > 1e-6f ? side / length : view.up;
}

}  // namespace

void BillboardBatch::addQuad(const glm::vec3 (&corners)[4], glm::vec4 color, float round) {
    static constexpr glm::vec2 spots[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    // Two triangles share the diagonal from corner 0 to corner 2, so corners must be given in
    // order around the quad.
    for (int i : {0, 1, 2, 0, 2, 3}) vertices_.push_back({corners[i], color, spots[i], round});
}

void BillboardBatch::addLine(const std::vector<glm::vec3>& points, float startWidth, float endWidth, glm::vec4 color,
                             const CameraView& view) {
    if (points.size() < 2) return;
    const float last = static_cast<float>(points.size() - 1);
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const glm::vec3 a = points[i];
        const glm::vec3 b = points[i + 1];
        if (a == b) continue;
        const glm::vec3 side = sideOf(a, b, view);
        // Widths follow the point's index, not the distance: from 4 to 2 over three points they
        // are 4, 3 and 2.
        const float wa = glm::mix(startWidth, endWidth, static_cast<float>(i) / last) * 0.5f;
        const float wb = glm::mix(startWidth, endWidth, static_cast<float>(i + 1) / last) * 0.5f;
        addQuad({a - side * wa, b - side * wb, b + side * wb, a + side * wa}, color, 0.0f);
    }
}

void BillboardBatch::addParticle(glm::vec3 position, float size, glm::vec4 color, const CameraView& view) {
    const glm::vec3 r = view.right * (size * 0.5f);
    const glm::vec3 u = view.up * (size * 0.5f);
    addQuad({position - r - u, position + r - u, position + r + u, position - r + u}, color, 1.0f);
}

}  // namespace hp
