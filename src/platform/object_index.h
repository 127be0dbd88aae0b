#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/walk_ordered_set.h"

namespace hp {

class GameObject;
class Scenes;

// The active objects of the loaded scenes by a key (their name, their tag),
// so a lookup by it never walks the scene. Objects join when they become
// active in the hierarchy and leave when they go inactive, are destroyed or
// change the key; answers come in scene-walk order.
class ObjectIndex {
public:
    // slot: where the object keeps its place in its key's set (0 = not in it).
    void add(GameObject& object, std::string_view key, std::uint32_t& slot);
    void remove(std::string_view key, std::uint32_t& slot);
    // An object moved in the tree (new parent, sibling order, scene).
    void orderChanged() { ++orderEpoch_; }

    GameObject* first(std::string_view key, const Scenes& scenes);
    const std::vector<GameObject*>& all(std::string_view key, const Scenes& scenes);
    int count(std::string_view key) const;

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };

    std::unordered_map<std::string, WalkOrderedSet, Hash, std::equal_to<>> byKey_;
    std::uint64_t orderEpoch_ = 1;
};

}  // namespace hp
