#pragma once
#include <vector>

#include <glm/vec2.hpp>

#include "artgen/affine.h"

namespace hp::art {

using Contour = std::vector<glm::vec2>;

struct Bounds {
    glm::vec2 min{0}, max{0};
    bool empty() const { return max.x <= min.x || max.y <= min.y; }
};

// Closed polygons filled with the non-zero rule; a contour wound the other
// way round cuts a hole.
class Path {
public:
    Path() = default;
    explicit Path(Contour contour) { add(std::move(contour)); }

    Path& add(Contour contour);
    Path& add(const Path& other);
    Path transformed(const Affine& m) const;
    Path reversed() const;
    Bounds bounds() const;
    const std::vector<Contour>& contours() const { return contours_; }

private:
    std::vector<Contour> contours_;
};

float signedArea(const Contour& contour);

}  // namespace hp::art
