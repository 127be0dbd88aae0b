#pragma once
#include <box2d/box2d.h>
#include <glm/vec2.hpp>

namespace hp {

class Transform;

// Where an object sits in the x-y plane: position and turn about z.
struct Pose2D {
    glm::vec2 position{0.0f};
    float angle = 0;

    bool operator==(const Pose2D&) const = default;

    static Pose2D of(const Transform& t);
};

inline b2Vec2 toBox2d(glm::vec2 v) { return {v.x, v.y}; }
inline glm::vec2 toGlm(const b2Vec2& v) { return {v.x, v.y}; }

}  // namespace hp
