/*
 * Copies an object tree in two passes that share a map from each original to its copy. The first
 * builds all objects, transforms and components, and the second copies the field values. A field
 * may refer to something later in the tree, so the map has to be complete before any field is
 * copied.
 */
#include "platform/clone.h"

#include "platform/game_object.h"

namespace hp {
namespace {

std::unique_ptr<GameObject> cloneTree(const GameObject& original, Remap& remap) {
    auto copy = std::make_unique<GameObject>(original.name);
    copy->tag = original.tag;
    copy->layer = original.layer;
    copy->setActive(original.activeSelf());
    const Transform& from = original.transform();
    copy->transform().setLocalPosition(from.localPosition());
    copy->transform().setLocalRotation(from.localRotation());
    copy->transform().setLocalScale(from.localScale());
    // Objects, transforms and components are each entered, since a reference may point at any of
    // them.
    remap[&original] = copy.get();
    remap[&original.transform()] = &copy->transform();
    for (const auto& c : original.components()) {
        Component* made = copy->addComponent(c->type());
        made->setEnabled(c->enabled());
        remap[c.get()] = made;
    }
    for (const auto& child : original.children()) copy->adoptChild(cloneTree(*child, remap));
    return copy;
}

// Walks both trees in step and pairs components and children by index, so the copy must have them
// in the original's order. Static fields belong to the class and are left out.
void copyFields(const GameObject& original, GameObject& copy, const Remap& remap) {
    for (std::size_t i = 0; i < original.components().size(); ++i) {
        const Component* from = original.components()[i].get();
        Component* to = copy.components()[i].get();
        for (const FieldInfo& f : from->type().fields)
            if (!f.isStatic) f.copy(from, to, remap);
    }
    for (std::size_t i = 0; i < original.children().size(); ++i)
        copyFields(*original.children()[i], *copy.children()[i], remap);
}

}  // namespace

std::unique_ptr<GameObject> cloneObject(const GameObject& original) {
    Remap remap;
    std::unique_ptr<GameObject> copy = cloneTree(original, remap);
    copyFields(original, *copy, remap);
    return copy;
}

}  // namespace hp
