/*
 * Builds, transforms and measures the polygon sets that shapes are made of.
 */
#include "artgen/path.h"

#include <algorithm>
#include <limits>

#include <glm/common.hpp>

namespace hp::art {

Path& Path::add(Contour contour) {
    // A contour with fewer than three points encloses nothing and is silently dropped.
    if (contour.size() >= 3) contours_.push_back(std::move(contour));
    return *this;
}

Path& Path::add(const Path& other) {
    contours_.insert(contours_.end(), other.contours_.begin(), other.contours_.end());
    return *this;
}

Path Path::transformed(const Affine& m) const {
    Path out;
    for (const Contour& contour : contours_) {
        Contour moved;
        moved.reserve(contour.size());
        for (glm::vec2 p : contour) moved.push_back(m.apply(p));
        out.add(std::move(moved));
    }
    return out;
}

Path Path::reversed() const {
    Path out;
    // Copies each contour on purpose, since the reversal works in place.
    for (Contour contour : contours_) {
        std::reverse(contour.begin(), contour.end());
        out.add(std::move(contour));
    }
    return out;
}

Bounds Path::bounds() const {
    constexpr float inf = std::numeric_limits<float>::infinity();
    Bounds b{{inf, inf}, {-inf, -inf}};
    for (const Contour& contour : contours_) {
        for (glm::vec2 p : contour) {
            b.min = glm::min(b.min, p);
            b.max = glm::max(b.max, p);
        }
    }
    // Without this an empty path would return infinite, inverted bounds.
    return contours_.empty() ? Bounds{} : b;
}

float signedArea(const Contour& contour) {
    float area = 0;
    for (std::size_t i = 0, n = contour.size(); i < n; ++i) {
        // The modulo joins the last point back to the first. The square (0,0), (2,0), (2,2), (0,2)
        // gives 4; in reverse order it gives -4.
        const glm::vec2 p = contour[i], q = contour[(i + 1) % n];
        area += p.x * q.y - q.x * p.y;
    }
    return area * 0.5f;
}

}  // namespace hp::art
