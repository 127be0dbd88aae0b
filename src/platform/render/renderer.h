#pragma once
#include <string_view>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/component.h"
#include "platform/reflect.h"
#include "platform/render/material_instance.h"

namespace hp {

enum class RendererShape { box, sphere, capsule, cylinder, plane };

template <>
struct EnumNames<RendererShape> {
    static constexpr std::pair<std::string_view, RendererShape> list[] = {{"box", RendererShape::box},
                                                                          {"sphere", RendererShape::sphere},
                                                                          {"capsule", RendererShape::capsule},
                                                                          {"cylinder", RendererShape::cylinder},
                                                                          {"plane", RendererShape::plane}};
};

// A visible shape at its object's transform, with its materials. Nothing here
// draws: the window front-end reads the renderers of the scene.
class Renderer : public Component {
public:
    RendererShape shape = RendererShape::box;
    glm::vec3 size{1.0f};
    std::vector<MaterialInstance> materials;

    // The first material. Code expects one to exist, so a renderer without any
    // gets a plain white one.
    MaterialInstance& material();

    static void reflect(Reflect<Renderer>& r) { reflectFields(r); }

protected:
    template <class T>
    static void reflectFields(Reflect<T>& r) {
        r.field("shape", &Renderer::shape).field("size", &Renderer::size).field("materials", &Renderer::materials);
    }
};

}  // namespace hp
