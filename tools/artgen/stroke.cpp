/*
 * Turns polylines into filled areas by laying a rectangle along each segment and a circle on each
 * point, which rounds both joints and ends.
 */
#include "artgen/stroke.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "artgen/shapes.h"

namespace hp::art {
namespace {

// Pieces of one stroke must wind the same way so that overlaps add up.
Contour positive(Contour contour) {
    if (signedArea(contour) < 0) std::reverse(contour.begin(), contour.end());
    return contour;
}

Contour segmentQuad(glm::vec2 p, glm::vec2 q, float half) {
    const glm::vec2 d = q - p;
    const float length = glm::length(d);
    // Guards the division by length; the circles at the points still cover so short a segment.
    if (length < 1e-4f) return {};
    const glm::vec2 n = glm::vec2(-d.y, d.x) / length * half;
    return positive({p + n, q + n, q - n, p - n});
}

}  // namespace

Path strokePolyline(const Contour& points, float width, bool closed) {
    Path out;
    const float half = width / 2;
    const std::size_t n = points.size();
    // A closed line has one extra segment from last to first. The test for zero keeps the unsigned
    // n - 1 from wrapping.
    const std::size_t segments = closed ? n : (n == 0 ? 0 : n - 1);
    for (std::size_t i = 0; i < segments; ++i) out.add(segmentQuad(points[i], points[(i + 1) % n], half));
    for (glm::vec2 p : points) out.add(positive(circle(p, half).contours().front()));
    return out;
}

Path strokeOutline(const Path& path, float width) {
    Path out;
    for (const Contour& contour : path.contours()) out.add(strokePolyline(contour, width, true));
    return out;
}

}  // namespace hp::art
