#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace hp {

class GameObject;
class Scene;

// Where a scene walk meets the object: its scene's place among the loaded
// ones, then the place of each object on the way down from the root.
// Comparing two positions compares the order in which the walk meets them.
std::vector<std::uint32_t> walkPosition(const GameObject& object, const std::vector<const Scene*>& loaded);

// The places of objects in the order a walk over the loaded scenes meets them.
std::vector<std::size_t> walkOrderOf(const std::vector<GameObject*>& objects, const std::vector<const Scene*>& loaded);

// Sorts objects into the order a walk over the loaded scenes meets them.
void sortInWalkOrder(std::vector<GameObject*>& objects, const std::vector<const Scene*>& loaded);

}  // namespace hp
