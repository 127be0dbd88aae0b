/*
 * Makes and adjusts colours, and works out a paint's colour at a point. A lookup maps the point
 * back to where the paint was defined, reduces it to one position t, and blends the stops around
 * t.
 */
#include "artgen/paint.h"

#include <algorithm>

#include <glm/geometric.hpp>

namespace hp::art {

Rgba hex(std::uint32_t rgb, float alpha) {
    return {((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f, alpha};
}

Rgba mix(Rgba a, Rgba b, float t) { return a + (b - a) * t; }

Rgba withAlpha(Rgba c, float alpha) { return {c.r, c.g, c.b, alpha}; }

// The white target takes the colour's own alpha, so opacity is unchanged.
Rgba lighter(Rgba c, float amount) { return mix(c, Rgba(1, 1, 1, c.a), amount); }

Rgba darker(Rgba c, float amount) { return mix(c, Rgba(0, 0, 0, c.a), amount); }

Paint Paint::linear(glm::vec2 from, glm::vec2 to, std::vector<ColorStop> stops) {
    return Paint(Kind::linear, from, to, 1, std::move(stops));
}

Paint Paint::radial(glm::vec2 centre, float radius, std::vector<ColorStop> stops) {
    return Paint(Kind::radial, centre, centre, radius, std::move(stops));
}

Paint Paint::vertical(float y0, float y1, Rgba top, Rgba bottom) {
    return linear({0, y0}, {0, y1}, {{0, top}, {1, bottom}});
}

// Needs at least one stop, in ascending order; t beyond either end takes the end colour.
Rgba Paint::sample(float t) const {
    if (t <= stops_.front().at) return stops_.front().color;
    for (std::size_t i = 1; i < stops_.size(); ++i) {
        if (t <= stops_[i].at) {
            const float span = stops_[i].at - stops_[i - 1].at;
            return mix(stops_[i - 1].color, stops_[i].color, span > 0 ? (t - stops_[i - 1].at) / span : 1);
        }
    }
    return stops_.back().color;
}

Rgba Paint::at(glm::vec2 drawn) const {
    const glm::vec2 p = toPaint_.apply(drawn);
    switch (kind_) {
        case Kind::solid:
            return stops_.front().color;
        case Kind::linear: {
            const glm::vec2 d = b_ - a_;
            const float len2 = glm::dot(d, d);
            // Projects the point onto the line from a_ to b_: for y from 9 to 179, y = 94 gives 85
            // / 170 = 0.5. A zero-length line uses the first stop.
            return sample(len2 > 0 ? glm::dot(p - a_, d) / len2 : 0);
        }
        case Kind::radial:
            return sample(glm::length(p - a_) / radius_);
    }
    return stops_.front().color;
}

Paint Paint::transformed(const Affine& m) const {
    Paint out = *this;
    // The inverse of m is applied first, then any earlier mapping, so m must be invertible.
    out.toPaint_ = toPaint_ * m.inverse();
    return out;
}

}  // namespace hp::art
