#include "render/shape_instances.h"

#include <algorithm>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace hp {
namespace {

ShapeInstance instance(const glm::mat4& model, glm::vec4 color) {
    return {model, color, glm::inverseTranspose(glm::mat3(model))};
}

}  // namespace

void ShapeBatches::clear() {
    for (auto& list : lists) list.clear();
}

std::size_t ShapeBatches::total() const {
    std::size_t n = 0;
    for (const auto& list : lists) n += list.size();
    return n;
}

void ShapeBatches::add(RendererShape shape, glm::vec3 size, const glm::mat4& world, glm::vec4 color, bool coarse) {
    const BaseShape sphere = coarse ? BaseShape::coarseSphere : BaseShape::sphere;
    const BaseShape cylinder = coarse ? BaseShape::coarseCylinder : BaseShape::cylinder;
    switch (shape) {
        case RendererShape::box:
            of(BaseShape::box).push_back(instance(glm::scale(world, size), color));
            return;
        case RendererShape::sphere:
            of(sphere).push_back(instance(glm::scale(world, size), color));
            return;
        case RendererShape::cylinder:
            of(cylinder).push_back(instance(glm::scale(world, size), color));
            return;
        case RendererShape::plane:
            of(BaseShape::plane).push_back(instance(glm::scale(world, glm::vec3(size.x, 1.0f, size.z)), color));
            return;
        case RendererShape::capsule: {
            // The caps are as tall as the capsule is wide, unless it is squatter than that.
            const float cap = std::min(std::max(size.x, size.z), size.y);
            const float body = size.y - cap;
            if (body > 0) of(cylinder).push_back(instance(glm::scale(world, glm::vec3(size.x, body, size.z)), color));
            for (float end : {-0.5f, 0.5f}) {
                const glm::mat4 at = glm::translate(world, glm::vec3(0, end * body, 0));
                of(sphere).push_back(instance(glm::scale(at, glm::vec3(size.x, cap, size.z)), color));
            }
            return;
        }
    }
}

}  // namespace hp
