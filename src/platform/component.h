#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/coroutine.h"
#include "platform/object.h"

namespace hp {

class GameObject;
class Transform;
class Collider;
struct Collision;
struct TypeInfo;

// The frame hooks that the engine keeps a tick list for.
enum TickHook : unsigned { tickUpdate, tickFixedUpdate, tickLateUpdate, tickHookCount };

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
    // A number per concrete class, for look-ups by type (ComponentCasts).
    std::uint32_t classIndex() const { return classIndex_; }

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
    std::uint32_t classIndex_ = 0;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false;          // onEnable ran and onDisable did not follow
    std::array<std::uint32_t, tickHookCount> tickSlots_{};  // place in each engine tick list, 0 = none
    std::uint32_t holderSlot_ = 0;                          // place among the engine's holders of its class, 0 = none
};

// The frame hooks a component class overrides, decided once per type, so the
// frame loop never calls a default that does nothing. A hook declared out of
// reach (private) counts as overridden.
template <class T>
concept InheritsUpdate = requires { &T::update; } && std::is_same_v<decltype(&T::update), void (Component::*)()>;
template <class T>
concept InheritsFixedUpdate =
    requires { &T::fixedUpdate; } && std::is_same_v<decltype(&T::fixedUpdate), void (Component::*)()>;
template <class T>
concept InheritsLateUpdate =
    requires { &T::lateUpdate; } && std::is_same_v<decltype(&T::lateUpdate), void (Component::*)()>;

template <class T>
concept InheritsAnimatorIK =
    requires { &T::onAnimatorIK; } && std::is_same_v<decltype(&T::onAnimatorIK), void (Component::*)(int)>;

// Not a tick list: the animation pass calls onAnimatorIK only on types with this bit.
constexpr unsigned animatorIKHook = 1u << tickHookCount;

template <class T>
constexpr unsigned tickHooksOf() {
    return (InheritsUpdate<T> ? 0u : 1u << tickUpdate) | (InheritsFixedUpdate<T> ? 0u : 1u << tickFixedUpdate) |
           (InheritsLateUpdate<T> ? 0u : 1u << tickLateUpdate) | (InheritsAnimatorIK<T> ? 0u : animatorIKHook);
}

}  // namespace hp
