/*
 * Keeps objects in one bucket per tag and puts a bucket in walk order only when it is read in
 * order. Adding appends; first() and all() then sort if the bucket's sortedAt differs from
 * orderEpoch_, so repeated lookups cost no further sort.
 */
#include "platform/tag_index.h"

#include <algorithm>

#include "platform/game_object.h"
#include "platform/scene.h"
#include "platform/scene_manager.h"
#include "platform/walk_order.h"

namespace hp {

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
    // A lone object is already in order; with more, 0 forces a sort at the next ordered read,
    // provided orderEpoch_ is not 0.
    b.sortedAt = b.objects.size() == 1 ? orderEpoch_ : 0;
}

// The tag is passed separately, so an object can leave its old bucket even after object.tag has
// changed. Erasing keeps the others in order, so sortedAt stays valid.
void TagIndex::remove(GameObject& object, const std::string& tag) {
    Bucket* b = bucket(tag);
    if (!b) return;
    auto it = std::find(b->objects.begin(), b->objects.end(), &object);
    if (it != b->objects.end()) b->objects.erase(it);
}

void TagIndex::sort(Bucket& b, const Scenes& scenes) const {
    if (b.sortedAt == orderEpoch_) return;
    sortInWalkOrder(b.objects, scenes.loaded());
    b.sortedAt = orderEpoch_;
}

GameObject* TagIndex::first(std::string_view tag, const Scenes& scenes) {
    Bucket* b = bucket(tag);
    if (!b || b->objects.empty()) return nullptr;
    sort(*b, scenes);
    return b->objects.front();
}

// The reference is to the live bucket: adding or removing under this tag alters it, even during a
// caller's loop.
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
