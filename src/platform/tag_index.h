#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace hp {

class GameObject;
class Scenes;

// The active objects of the loaded scenes by tag, so a lookup by tag never
// walks the scene. Objects join when they become active in the hierarchy or
// take a tag, and leave when they go inactive, are destroyed or drop it.
// Answers come in scene-walk order (loaded scenes in turn, depth first,
// parents before children), sorted again only after the set or the tree
// order changed. Objects with the default tag are left out: they are most of
// the scene, and nothing looks them up by tag.
class TagIndex {
public:
    static constexpr std::string_view untagged = "Untagged";
    static bool covers(std::string_view tag) { return tag != untagged; }

    void add(GameObject& object);
    void remove(GameObject& object, const std::string& tag);
    // An object moved in the tree (new parent, sibling order, scene).
    void orderChanged() { ++orderEpoch_; }

    GameObject* first(std::string_view tag, const Scenes& scenes);
    const std::vector<GameObject*>& all(std::string_view tag, const Scenes& scenes);
    int count(std::string_view tag) const;

private:
    struct Bucket {
        std::vector<GameObject*> objects;
        std::uint64_t sortedAt = 0;  // the order epoch the objects were sorted in; 0 = not sorted
    };
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };

    Bucket* bucket(std::string_view tag);
    const Bucket* bucket(std::string_view tag) const;
    void sort(Bucket& b, const Scenes& scenes) const;

    std::unordered_map<std::string, Bucket, Hash, std::equal_to<>> buckets_;
    std::uint64_t orderEpoch_ = 1;
};

}  // namespace hp
