/*
 * Resolves an absolute scene path and remembers the object found. The constructor splits the path
 * into names; find() returns the remembered object while stillAt() can match those names upwards
 * from it, and otherwise searches the loaded scenes again.
 */
#include "platform/kept_path.h"

#include "platform/game_object.h"
#include "platform/scene_manager.h"
#include "platform/scene_path.h"

namespace hp {

KeptPath::KeptPath(std::string path) : path_(std::move(path)) {
    if (!path_.starts_with('/')) return;
    for (std::size_t from = 1;;) {
        const std::size_t slash = path_.find('/', from);
        std::string name = path_.substr(from, slash == std::string::npos ? std::string::npos : slash - from);
        // An empty name_ list turns keeping off: "/a/b" is kept, "/a//b" and "/a/" are not.
        if (name.empty() || name == "." || name == "..") {
            names_.clear();
            return;
        }
        names_.push_back(std::move(name));
        if (slash == std::string::npos) return;
        from = slash + 1;
    }
}

GameObject* KeptPath::find(Scenes& scenes) const {
    if (GameObject* kept = found_.get(); kept && stillAt(*kept, scenes)) return kept;
    GameObject* found = ScenePath::findAbsolute(scenes.loaded(), path_);
    found_ = names_.empty() ? nullptr : found;
    return found;
}

bool KeptPath::stillAt(const GameObject& object, Scenes& scenes) const {
    const GameObject* at = &object;
    for (auto name = names_.rbegin(); name != names_.rend(); ++name) {
        if (!at || at->name != *name) return false;
        if (std::next(name) != names_.rend()) at = at->parent();
    }
    // The first name must belong to a root, or the object now sits deeper than the path says.
    if (at->parent()) return false;
    const Scene* scene = at->scene();
    return scene && (scene == &scenes.active() || scene == &scenes.persistent());
}

}  // namespace hp
