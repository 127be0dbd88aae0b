/*
 * Keeps one walk-ordered set per key and passes each add, remove and lookup on to it. A set is
 * made by the first add and stays in the map once emptied, so a lookup can meet a missing key or
 * an empty set.
 */
#include "platform/object_index.h"

#include "platform/scene_manager.h"

namespace hp {

void ObjectIndex::add(GameObject& object, std::string_view key, std::uint32_t& slot) {
    auto it = byKey_.find(key);
    if (it == byKey_.end()) it = byKey_.emplace(std::string(key), WalkOrderedSet{}).first;
    it->second.add(object, slot);
}

void ObjectIndex::remove(std::string_view key, std::uint32_t& slot) {
    auto it = byKey_.find(key);
    if (it != byKey_.end()) it->second.remove(slot);
}

GameObject* ObjectIndex::first(std::string_view key, const Scenes& scenes) {
    const std::vector<GameObject*>& found = all(key, scenes);
    return found.empty() ? nullptr : found.front();
}

const std::vector<GameObject*>& ObjectIndex::all(std::string_view key, const Scenes& scenes) {
    // Shared by every unknown key, so the returned reference outlives the call.
    static const std::vector<GameObject*> none;
    auto it = byKey_.find(key);
    if (it == byKey_.end()) return none;
    return it->second.sorted(scenes, orderEpoch_);
}

int ObjectIndex::count(std::string_view key) const {
    auto it = byKey_.find(key);
    return it == byKey_.end() ? 0 : static_cast<int>(it->second.members().size());
}

}  // namespace hp
