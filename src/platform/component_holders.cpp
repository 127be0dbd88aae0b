/*
 * Answers which objects hold a component of a given type, keeping each answer until a change could
 * affect it. Holders are recorded in one set per concrete class, and an answer joins the sets
 * whose class matches the asked type. Each answer remembers its class matches and when it was
 * built, so a later request can often return the stored list.
 */
#include "platform/component_holders.h"

#include <algorithm>

#include "platform/component_casts.h"
#include "platform/game_object.h"
#include "platform/scene_manager.h"
#include "platform/walk_order.h"

namespace hp {

void ComponentHolders::add(GameObject& owner, std::uint32_t classIndex, std::uint32_t& slot) {
    if (classIndex >= byClass_.size()) byClass_.resize(classIndex + 1);
    byClass_[classIndex].add(owner, slot);
}

void ComponentHolders::remove(std::uint32_t classIndex, std::uint32_t& slot) {
    // Slot 0 means the component was not entered, so there is nothing to take out.
    if (slot) byClass_[classIndex].remove(slot);
}

const std::vector<GameObject*>& ComponentHolders::of(const TypeInfo& type, const Scenes& scenes) {
    auto [it, added] = answers_.try_emplace(&type);
    Answer& answer = it->second;
    // The cast target has to be set before stale() or rebuild(), as both may test classes with it.
    if (added) answer.castTarget = ComponentCasts::targetOf(type);
    if (added || stale(answer, type)) rebuild(answer, type, scenes);
    // The reference leads into the stored answer, so a later request for the same type may refill
    // the list under a caller still walking it.
    return answer.objects;
}

// Decided from a member of the class, as a cast of any of its components would answer.
bool ComponentHolders::matchesClass(Answer& answer, std::uint32_t classIndex, const TypeInfo& type) {
    if (classIndex >= answer.byClass.size()) answer.byClass.resize(byClass_.size(), undecided);
    Match& m = answer.byClass[classIndex];
    if (m != undecided) return m == matches;
    const WalkOrderedSet& set = byClass_[classIndex];
    // Without a member there is nothing to cast, so the class stays undecided and is tested again
    // once it has one.
    if (set.empty()) return false;
    for (const auto& c : set.members().front()->components()) {
        if (c->classIndex() != classIndex) continue;
        m = ComponentCasts::isInstance(*c, type, answer.castTarget) ? matches : differs;
        break;
    }
    return m == matches;
}

// A class that never had members while undecided never added to the answer.
bool ComponentHolders::stale(Answer& answer, const TypeInfo& type) {
    // A new order epoch discards the answer even if its members are the same, because the list is
    // kept in walk order.
    if (answer.orderEpoch != orderEpoch_) return true;
    for (std::uint32_t k = 0; k < byClass_.size(); ++k)
        if (byClass_[k].changedAt() > answer.builtAt && matchesClass(answer, k, type)) return true;
    return false;
}

void ComponentHolders::rebuild(Answer& answer, const TypeInfo& type, const Scenes& scenes) {
    std::vector<GameObject*>& objects = answer.objects;
    objects.clear();
    for (std::uint32_t k = 0; k < byClass_.size(); ++k) {
        if (byClass_[k].empty() || !matchesClass(answer, k, type)) continue;
        const std::vector<GameObject*>& members = byClass_[k].members();
        objects.insert(objects.end(), members.begin(), members.end());
    }
    // An object holding several matching components is a member several times.
    std::sort(objects.begin(), objects.end());
    objects.erase(std::unique(objects.begin(), objects.end()), objects.end());
    sortInWalkOrder(objects, scenes.loaded());
    // Takes the latest change of any set, not just of those joined here, so earlier changes do not
    // count as news next time.
    answer.builtAt = WalkOrderedSet::lastChange();
    answer.orderEpoch = orderEpoch_;
}

}  // namespace hp
