/*
 * Maps each name to a set of objects, which sorts itself into walk order when asked, with
 * orderEpoch_ telling it about moves in the tree.
 */
#include "platform/name_index.h"

#include "platform/scene_manager.h"

namespace hp {

void NameIndex::add(GameObject& object, std::string_view name, std::uint32_t& slot) {
    auto it = byName_.find(name);
    if (it == byName_.end()) it = byName_.emplace(std::string(name), WalkOrderedSet{}).first;
    it->second.add(object, slot);
}

void NameIndex::remove(std::string_view name, std::uint32_t& slot) {
    auto it = byName_.find(name);
    // An unknown name is ignored, and a set stays in the map after its last object leaves.
    if (it != byName_.end()) it->second.remove(slot);
}

GameObject* NameIndex::first(std::string_view name, const Scenes& scenes) {
    const std::vector<GameObject*>& found = all(name, scenes);
    return found.empty() ? nullptr : found.front();
}

const std::vector<GameObject*>& NameIndex::all(std::string_view name, const Scenes& scenes) {
    static const std::vector<GameObject*> none;
    auto it = byName_.find(name);
    if (it == byName_.end()) return none;
    return it->second.sorted(scenes, orderEpoch_);
}

}  // namespace hp
