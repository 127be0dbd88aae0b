/*
 * Keeps objects in a packed array that is sorted only on request. Each slot holds its entry's
 * index plus one, so a move inside the array must rewrite the slot too. The set writes through the
 * slot's address, which must stay valid while the object is a member.
 */
#include "platform/walk_ordered_set.h"

#include "platform/scene_manager.h"
#include "platform/walk_order.h"

namespace hp {

void WalkOrderedSet::add(GameObject& object, std::uint32_t& slot) {
    objects_.push_back(&object);
    slots_.push_back(&slot);
    slot = static_cast<std::uint32_t>(objects_.size());
    sortedAt_ = 0;
    changedAt_ = ++changes_;
}

void WalkOrderedSet::remove(std::uint32_t& slot) {
    if (!slot) return;
    const std::size_t at = slot - 1;
    const std::size_t last = objects_.size() - 1;
    // The last entry fills the gap, which breaks the order; removing the last entry itself keeps
    // it.
    if (at != last) {
        objects_[at] = objects_[last];
        slots_[at] = slots_[last];
        *slots_[at] = static_cast<std::uint32_t>(at + 1);
        sortedAt_ = 0;
    }
    objects_.pop_back();
    slots_.pop_back();
    slot = 0;
    changedAt_ = ++changes_;
}

const std::vector<GameObject*>& WalkOrderedSet::sorted(const Scenes& scenes, std::uint64_t orderEpoch) {
    // An orderEpoch of 0 would match the mark for an unsorted set.
    if (sortedAt_ == orderEpoch) return objects_;
    if (objects_.size() > 1) {
        const std::vector<std::size_t> order = walkOrderOf(objects_, scenes.loaded());
        std::vector<GameObject*> objects(order.size());
        std::vector<std::uint32_t*> slots(order.size());
        for (std::size_t i = 0; i < order.size(); ++i) {
            objects[i] = objects_[order[i]];
            slots[i] = slots_[order[i]];
            *slots[i] = static_cast<std::uint32_t>(i + 1);
        }
        objects_ = std::move(objects);
        slots_ = std::move(slots);
    }
    sortedAt_ = orderEpoch;
    return objects_;
}

}  // namespace hp
