#pragma once
#include <string>
#include <string_view>

#include "platform/coroutine.h"
#include "platform/object.h"

namespace hp {

class GameObject;
class Transform;
class Collider;
struct Collision;
struct TypeInfo;

// Base of every behaviour attached to a scene object. The engine calls the
// hooks; each is a no-op unless a component overrides it.
class Component : public Object {
public:
    ~Component() override = default;

    virtual void awake() {}
    virtual void onEnable() {}
    virtual void onDisable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void fixedUpdate() {}
    virtual void lateUpdate() {}
    virtual void onTriggerEnter(Collider&) {}
    virtual void onCollisionEnter(const Collision&) {}
    virtual void onParticleCollision(GameObject&) {}
    virtual void onAnimatorIK(int /*layer*/) {}
    virtual void onMouseDrag() {}
    virtual void onDestroy() {}

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    bool isActiveAndEnabled() const { return live_; }

    GameObject* gameObject() const { return owner_; }
    Transform* transform() const;
    const TypeInfo& type() const { return *type_; }

    template <class T>
    T* getComponent() const;

    // Calls a registered method by name after `delay` seconds of game time.
    void invoke(std::string_view method, float delay);
    void cancelInvoke();
    void cancelInvoke(std::string_view method);
    bool isInvoking(std::string_view method) const;

    void startCoroutine(Coroutine routine);
    void stopAllCoroutines();

private:
    friend class GameObject;
    friend class Engine;

    GameObject* owner_ = nullptr;
    const TypeInfo* type_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false;          // onEnable ran and onDisable did not follow
    std::size_t tickSlot_ = 0;   // position in the engine's tick list, 0 = none
};

}  // namespace hp
