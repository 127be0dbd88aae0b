#pragma once
#include <cmath>

#include <glm/vec2.hpp>

namespace hp::art {

// A 2D affine map: x' = a x + c y + e, y' = b x + d y + f.
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;

    static Affine translate(glm::vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    static Affine scale(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
    static Affine scale(float s) { return scale(s, s); }
    // Degrees, clockwise on screen (y points down).
    static Affine rotate(float degrees) {
        const float r = degrees * 3.14159265f / 180.0f;
        return {std::cos(r), std::sin(r), -std::sin(r), std::cos(r), 0, 0};
    }
    static Affine rotateAbout(float degrees, glm::vec2 centre) {
        return translate(centre) * rotate(degrees) * translate(-centre);
    }
    // Maps the square [0, size]^2 onto the box at origin with the given side.
    static Affine fit(float size, glm::vec2 origin, float side) {
        return translate(origin) * scale(side / size);
    }

    glm::vec2 apply(glm::vec2 p) const { return {a * p.x + c * p.y + e, b * p.x + d * p.y + f}; }
    glm::vec2 applyLinear(glm::vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    float scaleFactor() const { return std::sqrt(std::abs(a * d - b * c)); }
    Affine inverse() const {
        const float det = a * d - b * c;
        return {d / det, -b / det, -c / det, a / det, (c * f - d * e) / det, (b * e - a * f) / det};
    }

    // (this * o) applies o first.
    Affine operator*(const Affine& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.e + c * o.f + e, b * o.e + d * o.f + f};
    }
};

}  // namespace hp::art
