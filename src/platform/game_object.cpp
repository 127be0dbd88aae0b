/*
 * Keeps a tree of game objects, their components and the engine's search indexes in step. Parents
 * own their children and a scene owns its roots, so moving an object means detaching it and
 * handing the ownership on. Each change that can affect activity ends in refreshActivation, which
 * compares the new state with the stored one, joins or leaves the indexes, calls the engine for
 * the components and then goes down to the children. Renaming and retagging update the indexes at
 * once for an object that is listed. Searches by name and by indexed tag read those indexes, while
 * other tags need a walk.
 */
#include "platform/game_object.h"

#include <algorithm>

#include "platform/engine.h"
#include "platform/scene.h"

namespace hp {

// The transform is a member and does not pass through addComponent, so its owner, type and class
// index are filled in here. The type lookups are static and run once for all objects.
GameObject::GameObject(std::string objectName) : name(*this, std::move(objectName)) {
    transform_.owner_ = this;
    static const TypeInfo& transformType = typeOf<Transform>();
    static const std::uint32_t transformClass = ComponentCasts::classIndexOf(transformType);
    transform_.type_ = &transformType;
    transform_.classIndex_ = transformClass;
}

ObjectTag& ObjectTag::operator=(std::string value) {
    owner_.retag(std::move(value));
    return *this;
}

ObjectName& ObjectName::operator=(std::string value) {
    owner_.rename(std::move(value));
    return *this;
}

GameObject::~GameObject() {
    // An object that is in no index skips this and needs no current engine to be destroyed.
    if (tagSlot_ || indexed_) leaveIndexes(Engine::current());
    // Children before components, components in reverse order of addition.
    while (!children_.empty()) children_.pop_back();
    while (!components_.empty()) components_.pop_back();
}

void GameObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    refreshActivation();
}

bool GameObject::isTemplate() const {
    const GameObject* top = this;
    while (top->parent_) top = top->parent_;
    return !top->templateName_.empty();
}

// Moved out first: the build looks at the children it adds.
void GameObject::buildPendingChildren() const {
    std::unique_ptr<PendingChildren> pending = std::move(pendingChildren_);
    pending->build(const_cast<GameObject&>(*this));
}

// Works out whether the object is active from its own flag, its parent (or, for a root, its scene)
// and whether it is being destroyed. If nothing changed it stops, as the children take only this
// one result from above.
void GameObject::refreshActivation() {
    const bool inLiveScene = parent_ ? parent_->activeInHierarchy_ : (scene_ && scene_->live());
    const bool shouldBeActive = activeSelf_ && inLiveScene && !destroying_;
    if (shouldBeActive == activeInHierarchy_) return;
    // Built while still inactive, so the children wake after this object, as ever.
    if (shouldBeActive && pendingChildren_) buildPendingChildren();
    // Stored before any hook runs, so hooks see the new state and a nested call compares against
    // it.
    activeInHierarchy_ = shouldBeActive;
    Engine& engine = Engine::current();
    // A scene walk stops at an inactive object: its subtree leaves the indexes with it.
    if (shouldBeActive) joinIndexes(engine);
    else leaveIndexes(engine);
    // Hooks may add components; walk by index over the count at the start.
    const std::size_t count = components_.size();
    // A hook may switch the object back. The nested call has then dealt with the components
    // itself, so this loop ends instead of carrying on with an outdated state.
    for (std::size_t i = 0; i < count && activeInHierarchy_ == shouldBeActive; ++i) {
        Component* c = components_[i].get();
        if (shouldBeActive) {
            if (!c->awoken_) engine.componentAwoken(c);
            // Asked again because waking the component may have deactivated the object.
            if (c->enabled_ && activeInHierarchy_) engine.componentEnabled(c);
        } else {
            engine.componentDisabled(c);
            engine.scheduler().stopCoroutines(c);
        }
    }
    // Children come after this object's own components. The size is read on each turn because
    // hooks may add or remove children.
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->refreshActivation();
}

void GameObject::retag(std::string newTag) {
    if (tag.value_ == newTag) return;
    TagIndex* index = Engine::exists() ? &Engine::current().tags() : nullptr;
    // Removal needs the old tag, so it comes before the new value is stored. A slot of 0 means the
    // tag index does not hold this object.
    if (tagSlot_) index->remove(tag.value_, tagSlot_);
    tag.value_ = std::move(newTag);
    // An inactive object only stores its tag; joinIndexes lists it when it becomes active.
    if (activeInHierarchy_ && TagIndex::covers(tag.value_) && index) index->add(*this, tag.value_, tagSlot_);
}

void GameObject::rename(std::string newName) {
    if (name.value_ == newName) return;
    if (!indexed_) {
        name.value_ = std::move(newName);
        return;
    }
    ObjectIndex& index = Engine::current().names();
    // Removed under the old name, stored, then added under the new one; any other order would look
    // in the wrong entry.
    index.remove(name.value_, nameSlot_);
    name.value_ = std::move(newName);
    index.add(*this, name.value_, nameSlot_);
}

void GameObject::joinIndexes(Engine& engine) {
    if (TagIndex::covers(tag)) engine.tags().add(*this, tag.value_, tagSlot_);
    engine.names().add(*this, name.value_, nameSlot_);
    for (const auto& c : components_) joinHolders(*c, engine);
    // From here on addComponent lists new components itself; those already present were covered by
    // the loop above.
    indexed_ = true;
}

void GameObject::leaveIndexes(Engine& engine) {
    if (tagSlot_) engine.tags().remove(tag.value_, tagSlot_);
    if (indexed_) {
        engine.names().remove(name.value_, nameSlot_);
        for (const auto& c : components_) leaveHolders(*c, engine);
    }
    indexed_ = false;
    // The whole active subtree leaves together, before refreshActivation reports any component as
    // disabled, so a search made from such a hook no longer finds these objects.
    for (const auto& child : children_)
        if (child->activeInHierarchy_) child->leaveIndexes(engine);
}

void GameObject::joinHolders(Component& c, Engine& engine) { engine.holders().add(*this, c.classIndex_, c.holderSlot_); }

void GameObject::leaveHolders(Component& c, Engine& engine) { engine.holders().remove(c.classIndex_, c.holderSlot_); }

// Owner, type and class index are set before the engine hears of the component, because its hooks
// may use them. On an inactive object the component just waits, and refreshActivation wakes it
// later.
Component* GameObject::addComponent(const TypeInfo& type) {
    components_.push_back(type.create());
    Component* c = components_.back().get();
    c->owner_ = this;
    c->type_ = &type;
    c->classIndex_ = ComponentCasts::classIndexOf(type);
    if (activeInHierarchy_) {
        Engine& engine = Engine::current();
        // Listed before it wakes, so that a search from its own hook can find it.
        if (indexed_) joinHolders(*c, engine);
        engine.componentAwoken(c);
        if (c->enabled_ && activeInHierarchy_) engine.componentEnabled(c);
    }
    return c;
}

// Gives the first match in order of addition. The target is looked up once, outside the loop.
Component* GameObject::getComponent(const TypeInfo& type) const {
    const std::uint32_t target = ComponentCasts::targetOf(type);
    for (const auto& c : components_)
        if (ComponentCasts::isInstance(*c, type, target)) return c.get();
    return nullptr;
}

GameObject* GameObject::root() {
    GameObject* top = this;
    while (top->parent_) top = top->parent_;
    return top;
}

GameObject* GameObject::child(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<std::size_t>(index)].get();
}

GameObject* GameObject::findChild(std::string_view childName) const {
    for (const auto& c : children())
        if (c->name == childName) return c.get();
    return nullptr;
}

// Only the root's scene counts: attachChild clears the pointer on whatever becomes a child.
Scene* GameObject::scene() const {
    const GameObject* top = this;
    while (top->parent_) top = top->parent_;
    return top->scene_;
}

// A door under a root named Level gives "/Level/Door"; under a template named Level it is
// "template:Level/Door".
std::string GameObject::path() const {
    if (!parent_) return templateName_.empty() ? "/" + name : "template:" + templateName_;
    return parent_->path() + "/" + name;
}

// Hands the object's ownership to the caller, who must attach it elsewhere or let it be destroyed.
// Gives null if it has neither parent nor scene.
std::unique_ptr<GameObject> GameObject::detach() {
    if (parent_) {
        auto& siblings = parent_->children_;
        auto it = std::find_if(siblings.begin(), siblings.end(), [&](const auto& c) { return c.get() == this; });
        // Moved out before the erase, which would otherwise destroy this object.
        std::unique_ptr<GameObject> self = std::move(*it);
        siblings.erase(it);
        parent_ = nullptr;
        transform_.markWorldDirty();
        return self;
    }
    return scene_ ? scene_->removeRoot(this) : nullptr;
}

// A position past the end appends. Activation is left to the caller, which must call
// refreshActivation afterwards.
void GameObject::attachChild(std::unique_ptr<GameObject> child, std::size_t at) {
    child->parent_ = this;
    child->scene_ = nullptr;
    child->transform_.markWorldDirty();
    children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(std::min(at, children_.size())), std::move(child));
}

GameObject* GameObject::adoptChild(std::unique_ptr<GameObject> child) {
    GameObject* added = child.get();
    attachChild(std::move(child), children().size());  // after the file's children, built first
    added->refreshActivation();
    return added;
}

void GameObject::setParent(GameObject* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    for (GameObject* p = newParent; p; p = p->parent_)
        if (p == this) return;  // never under its own subtree
    // World pose and scene are both reached through the parent, so they are read before detach
    // cuts that link.
    const glm::vec3 position = transform_.position();
    const glm::quat rotation = transform_.rotation();
    Scene* home = scene();
    std::unique_ptr<GameObject> self = detach();
    if (!self) return;
    Engine::current().treeOrderChanged();
    if (newParent) {
        newParent->attachChild(std::move(self), newParent->children().size());
    } else if (home) {
        // An object that becomes a root stays in the scene it was in; the active scene is used
        // only if it had none.
        home->addRoot(std::move(self));
    } else {
        Engine::current().scenes().active().addRoot(std::move(self));
    }
    // Position and rotation are put back, but not scale. Without this the local values stay and
    // the object moves along with its new parent.
    if (worldPositionStays) {
        transform_.setPosition(position);
        transform_.setRotation(rotation);
    }
    // Comes last, so hooks that run on a change of activity see the final parent and pose.
    refreshActivation();
}

GameObject* GameObject::find(std::string_view objectName) {
    Engine& engine = Engine::current();
    return engine.names().first(objectName, engine.scenes());
}

GameObject* GameObject::findWithTag(std::string_view t) {
    Engine& engine = Engine::current();
    if (TagIndex::covers(t)) return engine.tags().first(t, engine.scenes());
    GameObject* found = nullptr;
    // The walk skips inactive objects and stops at the first match.
    engine.forEachLoadedObject([&](GameObject& o) {
        if (o.tag == t) found = &o;
        return found != nullptr;
    });
    return found;
}

std::vector<GameObject*> GameObject::findGameObjectsWithTag(std::string_view t) {
    Engine& engine = Engine::current();
    if (TagIndex::covers(t)) return engine.tags().all(t, engine.scenes());
    std::vector<GameObject*> out;
    engine.forEachLoadedObject([&](GameObject& o) {
        if (o.tag == t) out.push_back(&o);
        return false;
    });
    return out;
}

int GameObject::countWithTag(std::string_view t) {
    // The index counts without building a list; a tag it does not cover is counted by collecting
    // every match.
    if (TagIndex::covers(t)) return Engine::current().tags().count(t);
    return static_cast<int>(findGameObjectsWithTag(t).size());
}

}  // namespace hp
