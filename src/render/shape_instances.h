#pragma once
#include <array>
#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

#include "platform/render/renderer.h"
#include "render/shape_mesh.h"

namespace hp {

// One base shape to draw: its model matrix, colour, and the matrix that turns
// its normals (the inverse transpose of the model's 3x3, found once here
// rather than at every vertex).
struct ShapeInstance {
    glm::mat4 model;
    glm::vec4 color;
    glm::mat3 normalMatrix;
};

// The instances of every base shape in a frame, one list per base shape; the
// mirrored ones (turned inside out by a negative scale) in lists of their own,
// as their faces turn the other way on the screen.
struct ShapeBatches {
    std::array<std::vector<ShapeInstance>, baseShapeCount> lists;
    std::array<std::vector<ShapeInstance>, baseShapeCount> mirroredLists;

    std::vector<ShapeInstance>& of(BaseShape shape) { return lists[static_cast<std::size_t>(shape)]; }
    std::vector<ShapeInstance>& mirroredOf(BaseShape shape) { return mirroredLists[static_cast<std::size_t>(shape)]; }
    void clear();
    std::size_t total() const;
    // A renderer's shape of `size` (its bounding box, centred on its object) at
    // `world`; `coarse` takes the coarse forms of the round shapes.
    void add(RendererShape shape, glm::vec3 size, const glm::mat4& world, glm::vec4 color, bool coarse = false);
    // Orders every list nearest `eye` first, so the depth test turns away
    // the hidden pixels of what lies behind before they are shaded.
    void sortNearestFirst(glm::vec3 eye);

private:
    void put(BaseShape shape, const glm::mat4& model, glm::vec4 color);
};

}  // namespace hp
