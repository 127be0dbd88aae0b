#pragma once
#include <cstdint>
#include <vector>

namespace hp {

class GameObject;
class Scenes;

// A set of objects answered in scene-walk order. Adding and removing are
// constant time: each entry's place is kept where its caller points (a slot,
// 0 = not in the set), and the set is sorted again only when asked after a
// change or after the tree's order moved.
class WalkOrderedSet {
public:
    void add(GameObject& object, std::uint32_t& slot);
    void remove(std::uint32_t& slot);
    bool empty() const { return objects_.empty(); }
    std::uint64_t changedAt() const { return changedAt_; }
    // The stamp of the newest change of any set.
    static std::uint64_t lastChange() { return changes_; }

    // In walk order; valid until the set changes.
    const std::vector<GameObject*>& sorted(const Scenes& scenes, std::uint64_t orderEpoch);
    // In no particular order.
    const std::vector<GameObject*>& members() const { return objects_; }

private:
    static inline std::uint64_t changes_ = 0;

    std::vector<GameObject*> objects_;
    std::vector<std::uint32_t*> slots_;  // beside objects_, the place each entry's slot is kept
    std::uint64_t sortedAt_ = 0;         // the order epoch of the last sort; 0 = unsorted
    std::uint64_t changedAt_ = 0;        // a stamp from a count shared by every set, bumped on each change
};

}  // namespace hp
