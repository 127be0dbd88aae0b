/*
 * Holds weak references in the order paths were added, which decides between paths of the same
 * name.
 */
#include "platform/paths/path_registry.h"

#include <algorithm>

#include "platform/paths/path_manager.h"

namespace hp {

void PathRegistry::add(PathManager* path) {
    if (std::find(paths_.begin(), paths_.end(), Ref<PathManager>(path)) == paths_.end()) paths_.push_back(path);
}

void PathRegistry::remove(const PathManager* path) {
    // Entries whose path has been destroyed are dropped in the same pass.
    std::erase_if(paths_, [&](const Ref<PathManager>& p) { return !p || p.get() == path; });
}

PathManager* PathRegistry::find(std::string_view name) const {
    for (const Ref<PathManager>& p : paths_)
        if (p && p->pathName() == name) return p.get();
    return nullptr;
}

}  // namespace hp
