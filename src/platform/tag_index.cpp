#include "platform/tag_index.h"

#include <algorithm>

#include "platform/game_object.h"
#include "platform/scene.h"
#include "platform/scene_manager.h"

namespace hp {
namespace {

std::uint32_t indexOf(const std::vector<std::unique_ptr<GameObject>>& list, const GameObject* o) {
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == o) return static_cast<std::uint32_t>(i);
    return static_cast<std::uint32_t>(list.size());
}

// Where a scene walk meets the object: its scene's place among the loaded
// ones, then the place of each object on the way down from the root.
std::vector<std::uint32_t> walkPosition(const GameObject& object, const std::vector<const Scene*>& loaded) {
    std::vector<std::uint32_t> steps;
    const GameObject* o = &object;
    for (; o->parent(); o = o->parent()) steps.push_back(indexOf(o->parent()->children(), o));
    const Scene* scene = o->scene();
    const auto at = std::find(loaded.begin(), loaded.end(), scene);
    steps.push_back(scene ? indexOf(scene->roots(), o) : 0);
    steps.push_back(static_cast<std::uint32_t>(at - loaded.begin()));
    std::reverse(steps.begin(), steps.end());
    return steps;
}

}  // namespace

TagIndex::Bucket* TagIndex::bucket(std::string_view tag) {
    auto it = buckets_.find(tag);
    return it == buckets_.end() ? nullptr : &it->second;
}

const TagIndex::Bucket* TagIndex::bucket(std::string_view tag) const {
    auto it = buckets_.find(tag);
    return it == buckets_.end() ? nullptr : &it->second;
}

void TagIndex::add(GameObject& object) {
    auto it = buckets_.find(std::string_view(object.tag));
    if (it == buckets_.end()) it = buckets_.emplace(std::string(object.tag), Bucket{}).first;
    Bucket& b = it->second;
    b.objects.push_back(&object);
    b.sortedAt = b.objects.size() == 1 ? orderEpoch_ : 0;
}

void TagIndex::remove(GameObject& object, const std::string& tag) {
    Bucket* b = bucket(tag);
    if (!b) return;
    auto it = std::find(b->objects.begin(), b->objects.end(), &object);
    if (it != b->objects.end()) b->objects.erase(it);
}

void TagIndex::sort(Bucket& b, const Scenes& scenes) const {
    if (b.sortedAt == orderEpoch_) return;
    const std::vector<const Scene*> loaded = scenes.loaded();
    std::vector<std::pair<std::vector<std::uint32_t>, GameObject*>> keyed;
    keyed.reserve(b.objects.size());
    for (GameObject* o : b.objects) keyed.emplace_back(walkPosition(*o, loaded), o);
    std::sort(keyed.begin(), keyed.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    for (std::size_t i = 0; i < keyed.size(); ++i) b.objects[i] = keyed[i].second;
    b.sortedAt = orderEpoch_;
}

GameObject* TagIndex::first(std::string_view tag, const Scenes& scenes) {
    Bucket* b = bucket(tag);
    if (!b || b->objects.empty()) return nullptr;
    sort(*b, scenes);
    return b->objects.front();
}

const std::vector<GameObject*>& TagIndex::all(std::string_view tag, const Scenes& scenes) {
    static const std::vector<GameObject*> none;
    Bucket* b = bucket(tag);
    if (!b) return none;
    sort(*b, scenes);
    return b->objects;
}

int TagIndex::count(std::string_view tag) const {
    const Bucket* b = bucket(tag);
    return b ? static_cast<int>(b->objects.size()) : 0;
}

}  // namespace hp
