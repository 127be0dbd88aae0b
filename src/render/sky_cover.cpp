#include "render/sky_cover.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/geometric.hpp>

namespace hp {
namespace {

constexpr float clearance = 1.0f;  // pixels between a hidden cell and the outline's edge

// How far a clip-space point lies on the seen side of the near and far planes.
float nearSide(glm::vec4 p) { return p.z + p.w; }
float farSide(glm::vec4 p) { return p.w - p.z; }

// The unit box's corners in clip space: corner i has bit 0, 1, 2 set for +x, +y, +z.
std::array<glm::vec4, 8> cornersOf(const glm::mat4& toClip) {
    std::array<glm::vec4, 8> out{};
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = toClip * glm::vec4(i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f, 1.0f);
    return out;
}

// What is left of the box between the near and far planes, as clipping leaves
// it to be drawn: its corners there and the points where its edges cross them.
std::vector<glm::vec4> clipped(const std::array<glm::vec4, 8>& corners) {
    std::vector<glm::vec4> out;
    for (const glm::vec4& c : corners)
        if (nearSide(c) >= 0 && farSide(c) >= 0) out.push_back(c);
    for (std::size_t a = 0; a < corners.size(); ++a)
        for (std::size_t bit = 1; bit < corners.size(); bit <<= 1) {
            if (a & bit) continue;
            const glm::vec4 from = corners[a], to = corners[a | bit];
            for (const bool nearPlane : {true, false}) {
                const float da = nearPlane ? nearSide(from) : farSide(from);
                const float db = nearPlane ? nearSide(to) : farSide(to);
                if ((da < 0) == (db < 0)) continue;
                const glm::vec4 p = from + (to - from) * (da / (da - db));
                if ((nearPlane ? farSide(p) : nearSide(p)) >= 0) out.push_back(p);
            }
        }
    return out;
}

float cross(glm::vec2 a, glm::vec2 b) { return a.x * b.y - a.y * b.x; }

// The convex hull, counter-clockwise.
std::vector<glm::vec2> hullOf(std::vector<glm::vec2> points) {
    std::ranges::sort(points, [](glm::vec2 a, glm::vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    std::vector<glm::vec2> hull(points.size() * 2);
    std::size_t k = 0;
    for (const glm::vec2 p : points) {
        while (k >= 2 && cross(hull[k - 1] - hull[k - 2], p - hull[k - 2]) <= 0) --k;
        hull[k++] = p;
    }
    for (std::size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
        const glm::vec2 p = points[i];
        while (k >= lower && cross(hull[k - 1] - hull[k - 2], p - hull[k - 2]) <= 0) --k;
        hull[k++] = p;
    }
    hull.resize(k > 0 ? k - 1 : 0);
    return hull;
}

bool clearlyInside(const std::vector<glm::vec2>& hull, glm::vec2 p) {
    for (std::size_t i = 0; i < hull.size(); ++i) {
        const glm::vec2 a = hull[i], edge = hull[(i + 1) % hull.size()] - a;
        if (cross(edge, p - a) < clearance * glm::length(edge)) return false;
    }
    return true;
}

// Marks the cells inside one box's outline.
class CellMarker {
public:
    CellMarker(glm::vec2 screen, int cells, std::vector<bool>& hidden)
        : screen_(screen), cells_(cells), step_(screen / static_cast<float>(cells)), hidden_(hidden),
          inside_(static_cast<std::size_t>((cells + 1) * (cells + 1))) {}

    void mark(const ShapeInstance& box, const glm::mat4& viewProjection) {
        const std::array<glm::vec4, 8> corners = cornersOf(viewProjection * box.model);
        if (spansNoCell(corners)) return;
        std::vector<glm::vec2> points;
        for (const glm::vec4& p : clipped(corners)) {
            if (p.w <= 1e-6f) return;
            points.push_back((glm::vec2(p) / p.w * 0.5f + 0.5f) * screen_);
        }
        if (points.size() < 3) return;
        glm::vec2 low = points[0], high = points[0];
        for (const glm::vec2 p : points) {
            low = glm::min(low, p);
            high = glm::max(high, p);
        }
        const glm::ivec2 first = glm::max(glm::ivec2(glm::ceil(low / step_)), glm::ivec2(0));
        const glm::ivec2 last = glm::min(glm::ivec2(glm::floor(high / step_)), glm::ivec2(cells_));
        if (last.x <= first.x || last.y <= first.y) return;  // spans no whole cell
        const std::vector<glm::vec2> hull = hullOf(std::move(points));
        if (hull.size() < 3) return;
        for (int j = first.y; j <= last.y; ++j)
            for (int i = first.x; i <= last.x; ++i)
                inside_[corner(i, j)] = clearlyInside(hull, glm::vec2(i, j) * step_);
        for (int j = first.y; j < last.y; ++j)
            for (int i = first.x; i < last.x; ++i)
                if (inside_[corner(i, j)] && inside_[corner(i + 1, j)] && inside_[corner(i, j + 1)] &&
                    inside_[corner(i + 1, j + 1)])
                    hidden_[static_cast<std::size_t>(j * cells_ + i)] = true;
    }

private:
    // Most boxes of a scene lie wholly between the near and far planes and
    // small on the screen: their corners alone show they span no whole cell.
    bool spansNoCell(const std::array<glm::vec4, 8>& corners) const {
        glm::vec2 low{1e30f}, high{-1e30f};
        for (const glm::vec4& c : corners) {
            if (nearSide(c) < 0 || farSide(c) < 0 || c.w <= 1e-6f) return false;
            const glm::vec2 p = (glm::vec2(c) / c.w * 0.5f + 0.5f) * screen_;
            low = glm::min(low, p);
            high = glm::max(high, p);
        }
        return high.x - low.x < step_.x || high.y - low.y < step_.y;
    }

    std::size_t corner(int i, int j) const { return static_cast<std::size_t>(j * (cells_ + 1) + i); }

    glm::vec2 screen_;
    int cells_;
    glm::vec2 step_;
    std::vector<bool>& hidden_;
    std::vector<unsigned char> inside_;
};

}  // namespace

std::vector<bool> skyCellsHidden(const ShapeBatches& shapes, const glm::mat4& viewProjection, glm::vec2 screen,
                                 int cells) {
    std::vector<bool> hidden(static_cast<std::size_t>(cells * cells), false);
    CellMarker marker(screen, cells, hidden);
    const auto box = static_cast<std::size_t>(BaseShape::box);
    for (const auto* list : {&shapes.lists[box], &shapes.mirroredLists[box]})
        for (const ShapeInstance& instance : *list) marker.mark(instance, viewProjection);
    return hidden;
}

}  // namespace hp
