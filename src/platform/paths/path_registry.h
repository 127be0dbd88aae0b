#pragma once
#include <string_view>
#include <vector>

#include "platform/engine.h"
#include "platform/object.h"

namespace hp {

class PathManager;

// The enabled paths of the running game, so followers and game code can pick
// a path by its name. Paths add themselves while they are enabled.
class PathRegistry : public Service {
public:
    explicit PathRegistry(Engine&) {}

    void add(PathManager* path);
    void remove(const PathManager* path);
    // The earliest enabled path of that name, or null.
    PathManager* find(std::string_view name) const;
    const std::vector<Ref<PathManager>>& paths() const { return paths_; }

private:
    std::vector<Ref<PathManager>> paths_;
};

}  // namespace hp
