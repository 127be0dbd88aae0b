#pragma once
#include <cstdint>
#include <glm/vec3.hpp>
#include <vector>

namespace hp {

struct MeshVertex {
    glm::vec3 position;
    glm::vec3 normal;
};

// Triangles of one base shape, filling the unit box centred on the origin.
struct ShapeMesh {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
};

// The base shapes a renderer is built from; a capsule is a cylinder and two
// half-spheres, so its caps stay round whatever its proportions. Round shapes
// small on the screen take their coarse forms: a distant soldier's limbs need
// no more triangles than pixels.
enum class BaseShape { box, sphere, cylinder, plane, coarseSphere, coarseCylinder };
inline constexpr int baseShapeCount = 6;

ShapeMesh makeShapeMesh(BaseShape shape);

}  // namespace hp
