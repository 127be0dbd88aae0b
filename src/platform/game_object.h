/*
 * Builds the tree that a scene consists of: each object owns its children and components and
 * points back to its parent without owning it. Component searches cast each component to the
 * wanted type, on one object, down through the subtree or up through the parents. The wider
 * searches share two walks that stop as soon as a visitor answers true. Children may stay unbuilt
 * until children() is called, so a search that only reads can create objects. Name and tag are
 * wrappers bound to their object, so that assigning one runs code instead of just replacing a
 * string.
 */
#pragma once
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/component.h"
#include "platform/component_casts.h"
#include "platform/reflect.h"
#include "platform/transform.h"

namespace hp {

class Scene;
class GameObject;
class Engine;

// Children that are still text in their scene file, built on first need.
class PendingChildren {
public:
    virtual ~PendingChildren() = default;
    virtual void build(GameObject& parent) = 0;
};

// An object's tag. Assigning it keeps the engine's lookups by tag exact.
class ObjectTag {
public:
    // The owner is still under construction when its tag member is initialised, so this may only
    // bind the reference and must not use the object.
    explicit ObjectTag(GameObject& owner) : owner_(owner) {}
    ObjectTag(const ObjectTag&) = delete;
    // Copies the text alone; owner_ stays bound to the object this tag lives in. Passing the
    // string on to the other assignment gives a copied tag the same treatment as one set from
    // text.
    ObjectTag& operator=(const ObjectTag& other) { return *this = other.value_; }
    ObjectTag& operator=(std::string value);

    // The reference is to the live value, so it changes with the next assignment and dies with the
    // object. Take a copy to keep the old text.
    operator const std::string&() const { return value_; }
    operator std::string_view() const { return value_; }
    const std::string& str() const { return value_; }
    friend bool operator==(const ObjectTag& t, std::string_view s) { return t.value_ == s; }
    friend std::ostream& operator<<(std::ostream& out, const ObjectTag& t) { return out << t.value_; }

private:
    friend class GameObject;
    GameObject& owner_;
    std::string value_ = "Untagged";
};

// An object's name. Assigning it keeps the engine's lookups by name exact.
class ObjectName {
public:
    ObjectName(GameObject& owner, std::string value) : owner_(owner), value_(std::move(value)) {}
    ObjectName(const ObjectName&) = delete;
    ObjectName& operator=(const ObjectName& other) { return *this = other.value_; }
    ObjectName& operator=(std::string value);

    operator const std::string&() const { return value_; }
    operator std::string_view() const { return value_; }
    const std::string& str() const { return value_; }
    bool empty() const { return value_.empty(); }
    std::size_t size() const { return value_.size(); }
    const char* c_str() const { return value_.c_str(); }
    friend bool operator==(const ObjectName& n, std::string_view s) { return n.value_ == s; }
    // Needed beside the string_view form: with two names, C++20 would also try that form with its
    // operands swapped, and the comparison would be ambiguous.
    friend bool operator==(const ObjectName& a, const ObjectName& b) { return a.value_ == b.value_; }
    friend std::string operator+(const ObjectName& n, std::string_view s) { return n.value_ + std::string(s); }
    friend std::string operator+(std::string_view s, const ObjectName& n) { return std::string(s) + n.value_; }
    friend std::ostream& operator<<(std::ostream& out, const ObjectName& n) { return out << n.value_; }

private:
    friend class GameObject;
    GameObject& owner_;
    std::string value_;
};

// A scene object: name, tag, layer, active flag, ordered children and
// components. Parents own their children; roots are owned by a scene.
class GameObject final : public Object {
public:
    explicit GameObject(std::string name = "GameObject");
    ~GameObject() override;

    ObjectName name;
    ObjectTag tag{*this};
    int layer = 0;

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);
    bool isDestroying() const { return destroying_; }
    bool compareTag(std::string_view t) const { return tag == t; }

    // Components.
    template <class T>
    T* addComponent() {
        // The cast is unchecked, so it relies on the overload below returning an object of the
        // very type it was asked for.
        return static_cast<T*>(addComponent(typeOf<T>()));
    }
    Component* addComponent(const TypeInfo& type);
    template <class T>
    T* getComponent() const;
    Component* getComponent(const TypeInfo& type) const;
    template <class T>
    std::vector<T*> getComponents() const;
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* getComponentInParent(bool includeInactive = false) const;
    // This is the live list, so adding or removing a component while looping over it can
    // invalidate the loop's iterators.
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Hierarchy. Children still pending are built by the first look at them.
    GameObject* parent() const { return parent_; }
    GameObject* root();
    // Counting goes through children(), so even this builds children that are still pending.
    int childCount() const { return static_cast<int>(children().size()); }
    GameObject* child(int index) const;
    GameObject* findChild(std::string_view childName) const;
    // Reading children_ directly would miss children that are still pending, so code that needs
    // the full list has to come through here. It is const for the sake of read-only searches,
    // which is why pendingChildren_ is mutable.
    const std::vector<std::unique_ptr<GameObject>>& children() const {
        if (pendingChildren_) buildPendingChildren();
        return children_;
    }
    // Only stores the builder; nothing is built yet. A builder set earlier and not yet used is
    // destroyed by the assignment.
    void setPendingChildren(std::unique_ptr<PendingChildren> pending) { pendingChildren_ = std::move(pending); }
    void setParent(GameObject* newParent, bool worldPositionStays = true);
    GameObject* adoptChild(std::unique_ptr<GameObject> child);  // appended last
    Scene* scene() const;
    void markAsTemplate(std::string templateName) { templateName_ = std::move(templateName); }
    bool isTemplate() const;
    std::string path() const;  // "/Root/Child", or "template:NAME/Child"

    // Lookups among loaded objects (active ones only, as the game expects).
    static GameObject* find(std::string_view name);
    static GameObject* findWithTag(std::string_view tag);
    static std::vector<GameObject*> findGameObjectsWithTag(std::string_view tag);
    static int countWithTag(std::string_view tag);

private:
    friend class Scene;
    friend class Engine;
    friend class Transform;
    friend class ObjectTag;
    friend class ObjectName;

    // Until the visitor answers true; true if it did.
    template <class Visit>
    bool visitHierarchyComponents(bool includeInactive, Visit& visit) const;
    template <class Visit>
    bool visitParents(bool includeInactive, Visit& visit) const;
    // Ownership leaves with the result, so a caller that drops it destroys the object.
    std::unique_ptr<GameObject> detach();
    void attachChild(std::unique_ptr<GameObject> child, std::size_t at);
    void refreshActivation();
    void buildPendingChildren() const;
    void retag(std::string tag);
    void rename(std::string name);
    void joinIndexes(Engine& engine);
    void leaveIndexes(Engine& engine);
    void joinHolders(Component& c, Engine& engine);
    void leaveHolders(Component& c, Engine& engine);

    Transform transform_;
    bool activeSelf_ = true;
    // Starts false although activeSelf_ starts true. Until it is raised, searches up or down
    // without includeInactive pass over this object.
    bool activeInHierarchy_ = false;
    bool destroying_ = false;
    bool indexed_ = false;     // in the engine's name index and its components among the holders
    std::uint32_t nameSlot_ = 0;
    std::uint32_t tagSlot_ = 0;  // its place in the engine's tag index; 0 = not in it
    // Does not own: this object's unique_ptr sits in the parent's children_.
    GameObject* parent_ = nullptr;
    Scene* scene_ = nullptr;  // set on roots; children ask their root
    std::string templateName_;  // set on template prototypes
    // Members are destroyed in reverse order, so components_ goes before children_, and transform_
    // outlives both.
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    mutable std::unique_ptr<PendingChildren> pendingChildren_;
};

// The transform is a plain member, so it is answered by its address and is never null. For other
// types the first match in components_ order wins, whether or not the object is active.
template <class T>
T* GameObject::getComponent() const {
    if constexpr (std::is_same_v<T, Transform>) {
        // Drops const to match the other branch, where a const list of unique_ptr still gives out
        // mutable components.
        return const_cast<Transform*>(&transform_);
    } else {
        for (const auto& c : components_)
            if (T* t = componentCast<T>(c.get())) return t;
        return nullptr;
    }
}

template <class T>
std::vector<T*> GameObject::getComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
        if (T* t = componentCast<T>(c.get())) out.push_back(t);
    return out;
}

template <class T>
T* GameObject::getComponentInChildren(bool includeInactive) const {
    T* found = nullptr;
    // Stores and tests the cast in one step. A miss writes null again, so found ends as null
    // unless the last component visited matched and stopped the walk.
    auto visit = [&](Component* c) { return (found = componentCast<T>(c)) != nullptr; };
    visitHierarchyComponents(includeInactive, visit);
    return found;
}

template <class T>
std::vector<T*> GameObject::getComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    // Answers false even on a match, so the walk goes on to collect the rest.
    auto visit = [&](Component* c) {
        if (T* t = componentCast<T>(c)) out.push_back(t);
        return false;
    };
    visitHierarchyComponents(includeInactive, visit);
    return out;
}

template <class T>
T* GameObject::getComponentInParent(bool includeInactive) const {
    T* found = nullptr;
    auto visit = [&](Component* c) { return (found = componentCast<T>(c)) != nullptr; };
    visitParents(includeInactive, visit);
    return found;
}

template <class Visit>
bool GameObject::visitHierarchyComponents(bool includeInactive, Visit& visit) const {
    // An inactive object cuts off its whole subtree, and its pending children stay unbuilt. An
    // object's own components come before those of its children, and one child's subtree is
    // finished before the next child starts.
    if (!includeInactive && !activeInHierarchy_) return false;
    for (const auto& c : components_)
        if (visit(c.get())) return true;
    for (const auto& child : children())
        if (child->visitHierarchyComponents(includeInactive, visit)) return true;
    return false;
}

template <class Visit>
bool GameObject::visitParents(bool includeInactive, Visit& visit) const {
    // The walk starts at this object, so its own components are found before those of its parents.
    for (const GameObject* o = this; o; o = o->parent_) {
        // Skips just this object and keeps climbing, unlike the downward walk, which gives up the
        // branch at an inactive object.
        if (!includeInactive && !o->activeInHierarchy_) continue;
        for (const auto& c : o->components_)
            if (visit(c.get())) return true;
    }
    return false;
}

// Defined here because the call needs GameObject to be complete. It also needs owner_ to be set.
template <class T>
T* Component::getComponent() const {
    return owner_->getComponent<T>();
}

}  // namespace hp
