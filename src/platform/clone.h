#pragma once
#include <memory>

namespace hp {

class GameObject;

// A deep copy of an object and its children, off-line (not in any scene):
// components are made anew from their types and given the original's
// designer fields; references into the copied subtree point into the copy.
std::unique_ptr<GameObject> cloneObject(const GameObject& original);

}  // namespace hp
