#pragma once
#include <glm/mat2x2.hpp>
#include <glm/matrix.hpp>
#include <glm/vec2.hpp>

namespace hp {

// A map of the plane that turns, scales and moves: p -> linear * p + offset.
struct Affine2 {
    glm::mat2 linear{1.0f};
    glm::vec2 offset{0.0f};

    glm::vec2 apply(glm::vec2 p) const { return linear * p + offset; }
    // This map after `inner`: (a * b).apply(p) == a.apply(b.apply(p)).
    Affine2 operator*(const Affine2& inner) const { return {linear * inner.linear, linear * inner.offset + offset}; }
    // Undoes the map; one that flattens the plane (a zero scale) sends every point nowhere.
    Affine2 inverse() const {
        const glm::mat2 undo = glm::inverse(linear);
        return {undo, -(undo * offset)};
    }
    bool isIdentity() const { return linear == glm::mat2(1.0f) && offset == glm::vec2(0.0f); }

    // `turn` about `centre`.
    static Affine2 about(glm::vec2 centre, const glm::mat2& turn) { return {turn, centre - turn * centre}; }
};

}  // namespace hp
