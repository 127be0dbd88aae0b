#pragma once
#include <glm/vec3.hpp>

#include "platform/color.h"

namespace hp {

// One live particle of a ParticleSystem, in world space.
struct Particle {
    glm::vec3 position{0.0f};
    glm::vec3 velocity{0.0f};
    float size = 1.0f;
    Color color;
    float age = 0.0f;  // seconds of game time since it was emitted
    float lifetime = 1.0f;
};

}  // namespace hp
