/*
 * Builds the basic outlines as closed contours of straight edges. Curves come from arcPoints,
 * which walks clockwise on screen when the angle grows and the other way when it shrinks. That
 * direction matters: the rasterizer sums signed coverage, so a contour wound against its
 * surroundings cuts a hole, while one wound alike merges with them.
 */
#include "artgen/shapes.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

namespace hp::art {
namespace {

constexpr float pi = 3.14159265f;

int segmentsFor(float radius, float sweepDegrees) {
    // Larger radii get more edges, from 16 to 256 per full turn. Radius 28 gives 33 + 16 = 49, and
    // a 90 degree sweep of it ceil(12.25) = 13.
    const int full = std::clamp(static_cast<int>(radius * 1.2f) + 16, 16, 256);
    return std::max(2, static_cast<int>(std::ceil(full * std::abs(sweepDegrees) / 360.0f)));
}

}  // namespace

glm::vec2 polar(glm::vec2 centre, float radius, float degrees) {
    const float r = degrees * pi / 180.0f;
    // y grows downwards, hence the minus: 0 degrees is up and 90 is right.
    return centre + glm::vec2(std::sin(r), -std::cos(r)) * radius;
}

Contour arcPoints(glm::vec2 centre, float rx, float ry, float fromDegrees, float toDegrees) {
    const int n = segmentsFor(std::max(rx, ry), toDegrees - fromDegrees);
    Contour points;
    points.reserve(n + 1);
    for (int i = 0; i <= n; ++i) {
        const float r = (fromDegrees + (toDegrees - fromDegrees) * i / n) * pi / 180.0f;
        points.push_back(centre + glm::vec2(std::sin(r) * rx, -std::cos(r) * ry));
    }
    return points;
}

Path rect(float x, float y, float w, float h) {
    return Path({{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}});
}

Path roundedRect(float x, float y, float w, float h, float radius) {
    // Limiting the radius to half the shorter side keeps opposite corners from crossing: a 10 x 24
    // box asked for radius 11 gets 5.
    const float r = std::min({radius, w / 2, h / 2});
    if (r <= 0) return rect(x, y, w, h);
    Contour points;
    const glm::vec2 corners[] = {{x + w - r, y + r}, {x + w - r, y + h - r}, {x + r, y + h - r}, {x + r, y + r}};
    for (int i = 0; i < 4; ++i) {
        const Contour arc = arcPoints(corners[i], r, r, 90.0f * i, 90.0f * (i + 1));
        points.insert(points.end(), arc.begin(), arc.end());
    }
    return Path(std::move(points));
}

Path ellipse(glm::vec2 centre, float rx, float ry) {
    Contour points = arcPoints(centre, rx, ry, 0, 360);
    // The point at 360 degrees repeats the one at 0, and the contour closes by itself.
    points.pop_back();
    return Path(std::move(points));
}

Path circle(glm::vec2 centre, float radius) { return ellipse(centre, radius, radius); }

Path polygon(std::initializer_list<glm::vec2> points) { return Path(Contour(points)); }

Path ring(glm::vec2 centre, float outer, float inner) {
    Path out = circle(centre, outer);
    return out.add(circle(centre, inner).reversed());
}

Path sector(glm::vec2 centre, float radius, float fromDegrees, float toDegrees) {
    Contour points = arcPoints(centre, radius, radius, fromDegrees, toDegrees);
    points.push_back(centre);
    return Path(std::move(points));
}

Path annularSector(glm::vec2 centre, float outer, float inner, float fromDegrees, float toDegrees) {
    Contour points = arcPoints(centre, outer, outer, fromDegrees, toDegrees);
    // The inner arc runs backwards so that both arcs form one loop, joined by straight edges at
    // the ends.
    const Contour back = arcPoints(centre, inner, inner, toDegrees, fromDegrees);
    points.insert(points.end(), back.begin(), back.end());
    return Path(std::move(points));
}

Path star(glm::vec2 centre, float outer, float inner, int points) {
    Contour contour;
    for (int i = 0; i < points * 2; ++i) {
        contour.push_back(polar(centre, i % 2 == 0 ? outer : inner, 180.0f * i / points));
    }
    return Path(std::move(contour));
}

Path capsule(glm::vec2 from, glm::vec2 to, float radius) {
    const glm::vec2 d = to - from;
    // The heading is a clock angle as in polar: pointing right gives 90, so the cap at the far end
    // sweeps from 0 to 180 and the near one from 180 to 360.
    const float heading = std::atan2(d.x, -d.y) * 180.0f / pi;
    Contour points = arcPoints(to, radius, radius, heading - 90, heading + 90);
    const Contour back = arcPoints(from, radius, radius, heading + 90, heading + 270);
    points.insert(points.end(), back.begin(), back.end());
    return Path(std::move(points));
}

}  // namespace hp::art
