/*
 * Works out the order in which a parent-first walk over the loaded scenes meets objects, without
 * making the walk. Each object gets a key of indices, the keys are sorted, and the resulting order
 * can be applied to the list.
 */
#include "platform/walk_order.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "platform/game_object.h"
#include "platform/scene.h"

namespace hp {
namespace {

std::uint32_t indexOf(const std::vector<std::unique_ptr<GameObject>>& list, const GameObject* o) {
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == o) return static_cast<std::uint32_t>(i);
    // An object that is not found gets the list's size, which sorts after the real entries.
    return static_cast<std::uint32_t>(list.size());
}

}  // namespace

std::vector<std::uint32_t> walkPosition(const GameObject& object, const std::vector<const Scene*>& loaded) {
    std::vector<std::uint32_t> steps;
    const GameObject* o = &object;
    for (; o->parent(); o = o->parent()) steps.push_back(indexOf(o->parent()->children(), o));
    const Scene* scene = o->scene();
    const auto at = std::find(loaded.begin(), loaded.end(), scene);
    steps.push_back(scene ? indexOf(scene->roots(), o) : 0);
    steps.push_back(static_cast<std::uint32_t>(at - loaded.begin()));
    // The steps were gathered from the object upward. Reversed, the scene leads: the second child
    // of the first root in scene 0 gets {0, 0, 1}.
    std::reverse(steps.begin(), steps.end());
    return steps;
}

std::vector<std::size_t> walkOrderOf(const std::vector<GameObject*>& objects, const std::vector<const Scene*>& loaded) {
    std::vector<std::pair<std::vector<std::uint32_t>, std::size_t>> keyed;
    keyed.reserve(objects.size());
    for (std::size_t i = 0; i < objects.size(); ++i) keyed.emplace_back(walkPosition(*objects[i], loaded), i);
    // A parent's key is the start of its child's key, and the shorter one compares as less, so
    // parents come first.
    std::sort(keyed.begin(), keyed.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    std::vector<std::size_t> order(objects.size());
    for (std::size_t i = 0; i < keyed.size(); ++i) order[i] = keyed[i].second;
    return order;
}

void sortInWalkOrder(std::vector<GameObject*>& objects, const std::vector<const Scene*>& loaded) {
    if (objects.size() < 2) return;
    const std::vector<std::size_t> order = walkOrderOf(objects, loaded);
    std::vector<GameObject*> sorted(objects.size());
    for (std::size_t i = 0; i < order.size(); ++i) sorted[i] = objects[order[i]];
    objects = std::move(sorted);
}

}  // namespace hp
