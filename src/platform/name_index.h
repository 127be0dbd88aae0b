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

// The active objects of the loaded scenes by name, so a lookup by name never
// walks the scene. Objects join when they become active in the hierarchy and
// leave when they go inactive, are destroyed or are renamed; answers come in
// scene-walk order.
class NameIndex {
public:
    // slot: where the object keeps its place in its name's set.
    void add(GameObject& object, std::string_view name, std::uint32_t& slot);
    void remove(std::string_view name, std::uint32_t& slot);
    // An object moved in the tree (new parent, sibling order, scene).
    void orderChanged() { ++orderEpoch_; }

    GameObject* first(std::string_view name, const Scenes& scenes);
    const std::vector<GameObject*>& all(std::string_view name, const Scenes& scenes);

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };

    std::unordered_map<std::string, WalkOrderedSet, Hash, std::equal_to<>> byName_;
    std::uint64_t orderEpoch_ = 1;
};

}  // namespace hp
