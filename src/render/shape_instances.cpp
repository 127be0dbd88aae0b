/*
 * Collects the shapes of a frame as instances of a few base meshes, sorted into lists by mesh and
 * by whether their transform mirrors them. add() breaks a renderer's shape into base shapes and
 * put() files each one with its normal matrix. The lists grow until clear() is called, so that
 * comes before a new frame's shapes are added, and sorting comes after the last of them.
 */
#include "render/shape_instances.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace hp {

void ShapeBatches::clear() {
    for (auto& list : lists) list.clear();
    for (auto& list : mirroredLists) list.clear();
}

std::size_t ShapeBatches::total() const {
    std::size_t n = 0;
    for (const auto& list : lists) n += list.size();
    for (const auto& list : mirroredLists) n += list.size();
    return n;
}

void ShapeBatches::sortNearestFirst(glm::vec3 eye) {
    // The squared distance gives the same order as the distance itself and saves a square root.
    const auto distance = [eye](const ShapeInstance& s) {
        const glm::vec3 away = glm::vec3(s.model[3]) - eye;
        return glm::dot(away, away);
    };
    for (auto& list : lists) std::ranges::sort(list, {}, distance);
    for (auto& list : mirroredLists) std::ranges::sort(list, {}, distance);
}

void ShapeBatches::put(BaseShape shape, const glm::mat4& model, glm::vec4 color) {
    // A negative determinant means an odd number of flipped axes: a scale of (-1, 1, 1) is
    // mirrored, while (-1, -1, 1) is just a half turn and goes with the ordinary ones.
    const glm::mat3 turn(model);
    auto& list = glm::determinant(turn) < 0 ? mirroredOf(shape) : of(shape);
    list.push_back({model, color, glm::inverseTranspose(turn)});
}

void ShapeBatches::add(RendererShape shape, glm::vec3 size, const glm::mat4& world, glm::vec4 color, bool coarse) {
    const BaseShape sphere = coarse ? BaseShape::coarseSphere : BaseShape::sphere;
    const BaseShape cylinder = coarse ? BaseShape::coarseCylinder : BaseShape::cylinder;
    switch (shape) {
        case RendererShape::box:
            put(BaseShape::box, glm::scale(world, size), color);
            return;
        case RendererShape::sphere:
            put(sphere, glm::scale(world, size), color);
            return;
        case RendererShape::cylinder:
            put(cylinder, glm::scale(world, size), color);
            return;
        case RendererShape::plane:
            // The height is replaced by 1: a plane is flat anyway, and a zero scale would leave
            // the matrix without an inverse for the normals.
            put(BaseShape::plane, glm::scale(world, glm::vec3(size.x, 1.0f, size.z)), color);
            return;
        case RendererShape::capsule: {
            // The caps are as tall as the capsule is wide, unless it is squatter than that.
            const float cap = std::min(std::max(size.x, size.z), size.y);
            // A size of (1, 2, 1) gives cap 1 and body 1, with spheres centred at -0.5 and 0.5
            // that reach the full height of 2. A size of (2, 1, 2) gives body 0: no cylinder, and
            // both spheres fall on the centre.
            const float body = size.y - cap;
            if (body > 0) put(cylinder, glm::scale(world, glm::vec3(size.x, body, size.z)), color);
            for (float end : {-0.5f, 0.5f}) {
                const glm::mat4 at = glm::translate(world, glm::vec3(0, end * body, 0));
                put(sphere, glm::scale(at, glm::vec3(size.x, cap, size.z)), color);
            }
            return;
        }
    }
}

}  // namespace hp
