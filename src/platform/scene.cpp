/*
 * Keeps the ownership of root objects and their back pointers in step: a root handed in gets this
 * scene as its scene and no parent, and a root taken out is returned with its scene cleared.
 * Before goLive roots are only stored; after it, each added root is activated on arrival.
 */
#include "platform/scene.h"

#include <algorithm>

namespace hp {

Scene::~Scene() {
    // Children first, so no object outlives the scene that holds it.
    while (!roots_.empty()) roots_.pop_back();
}

GameObject* Scene::addRoot(std::unique_ptr<GameObject> root) {
    root->scene_ = this;
    root->parent_ = nullptr;
    root->transform_.markWorldDirty();
    roots_.push_back(std::move(root));
    GameObject* added = roots_.back().get();
    if (live_) added->refreshActivation();
    return added;
}

std::unique_ptr<GameObject> Scene::removeRoot(GameObject* root) {
    auto it = std::find_if(roots_.begin(), roots_.end(), [&](const auto& r) { return r.get() == root; });
    if (it == roots_.end()) return nullptr;
    std::unique_ptr<GameObject> out = std::move(*it);
    roots_.erase(it);
    out->scene_ = nullptr;
    return out;
}

GameObject* Scene::findRoot(std::string_view name) const {
    for (const auto& r : roots_)
        if (r->name == name) return r.get();
    return nullptr;
}

const Json& Scene::section(const std::string& name) const {
    // One shared empty value, so the returned reference stays valid for a missing name.
    static const Json none;
    auto it = sections_.find(name);
    return it == sections_.end() ? none : *it;
}

void Scene::goLive() {
    // Set before the hooks run, so a root they add is activated by addRoot.
    live_ = true;
    // Awake hooks may add roots (instantiate); iterate by index over a stable count.
    std::vector<GameObject*> snapshot;
    for (const auto& r : roots_) snapshot.push_back(r.get());
    for (GameObject* r : snapshot) r->refreshActivation();
}

}  // namespace hp
