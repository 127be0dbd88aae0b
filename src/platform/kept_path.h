#pragma once
#include <string>
#include <vector>

#include "platform/object.h"

namespace hp {

class GameObject;
class Scenes;

// An absolute scene path for a reader that asks it again and again: the
// object found is kept while it lives under the same names up to a root of a
// loaded scene, and looked up again once it is gone, renamed or moved. (An
// object of the same name put before it later is not looked for.) A path
// with "." or ".." steps is looked up every time.
class KeptPath {
public:
    explicit KeptPath(std::string path);

    GameObject* find(Scenes& scenes) const;
    const std::string& text() const { return path_; }

private:
    bool stillAt(const GameObject& object, Scenes& scenes) const;

    std::string path_;
    std::vector<std::string> names_;  // root first; empty when the path is not kept
    mutable Ref<GameObject> found_;
};

}  // namespace hp
