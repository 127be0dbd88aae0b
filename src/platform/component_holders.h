#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/walk_ordered_set.h"

namespace hp {

class GameObject;
class Scenes;
struct TypeInfo;

// The active objects of the loaded scenes by the classes of the components
// they hold, so a lookup by component type never walks the scene. A
// component joins with its object (active in the hierarchy, enabled or not)
// or when added to an active one, and leaves with it or when destroyed.
class ComponentHolders {
public:
    // slot: where the component keeps its place in its class's set.
    void add(GameObject& owner, std::uint32_t classIndex, std::uint32_t& slot);
    void remove(std::uint32_t classIndex, std::uint32_t& slot);
    // An object moved in the tree (new parent, sibling order, scene).
    void orderChanged() { ++orderEpoch_; }

    // The objects holding at least one component that is a `type` (its class
    // or a base of it), each once, in scene-walk order. Valid until the
    // next change of the scene.
    const std::vector<GameObject*>& of(const TypeInfo& type, const Scenes& scenes);

private:
    enum Match : std::int8_t { undecided = 0, matches = 1, differs = -1 };
    struct Answer {
        std::vector<GameObject*> objects;
        std::uint32_t castTarget = 0;
        std::vector<Match> byClass;  // decided while the class has members
        std::uint64_t builtAt = 0;   // the newest set change the objects saw
        std::uint64_t orderEpoch = 0;
    };

    bool matchesClass(Answer& answer, std::uint32_t classIndex, const TypeInfo& type);
    bool stale(Answer& answer, const TypeInfo& type);
    void rebuild(Answer& answer, const TypeInfo& type, const Scenes& scenes);

    std::vector<WalkOrderedSet> byClass_;  // by Component::classIndex
    std::unordered_map<const TypeInfo*, Answer> answers_;
    std::uint64_t orderEpoch_ = 1;
};

}  // namespace hp
