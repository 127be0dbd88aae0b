/*
 * Reads the path straight from the scene tree and keeps no copy, so renaming the object or adding,
 * removing or reordering its children shows at the next call. Enabling and disabling the component
 * enter it in the registry and take it out.
 */
#include "platform/paths/path_manager.h"

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/paths/path_registry.h"

namespace hp {

HP_COMPONENT(PathManager);

void PathManager::reflect(Reflect<PathManager>& r) {
    r.field("color", &PathManager::color).method("waypointCount", &PathManager::waypointCount);
}

const std::string& PathManager::pathName() const { return gameObject()->name; }

int PathManager::waypointCount() const { return gameObject()->childCount(); }

glm::vec3 PathManager::waypointPosition(int index) const { return gameObject()->child(index)->transform().position(); }

void PathManager::onEnable() { Engine::current().service<PathRegistry>().add(this); }

void PathManager::onDisable() { Engine::current().service<PathRegistry>().remove(this); }

}  // namespace hp
