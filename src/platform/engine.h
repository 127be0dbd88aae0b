#pragma once
#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/component_holders.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/profile_store.h"
#include "platform/random.h"
#include "platform/scene.h"
#include "platform/scene_manager.h"
#include "platform/scheduler.h"
#include "platform/tag_index.h"
#include "platform/time.h"

namespace hp {

class ProfileStore;
class Log;
class Engine;

// A per-engine subsystem (physics world, audio, UI events ...), made on
// first use with the engine it belongs to. It hooks itself into the frame
// through the engine's step lists.
class Service {
public:
    virtual ~Service() = default;
};

// The running game: scenes, clocks, input, scheduler and profile. Exactly one
// is current at a time; the game's static helpers (Time, Random, PlayerPrefs,
// SceneManager ...) act on it.
class Engine {
public:
    explicit Engine(std::unique_ptr<ProfileStore> profile = nullptr);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& current();
    static bool exists();

    // One frame of the loop, given the host's unscaled frame time.
    void frame(float dt);
    // Hooks of the services, in frame order: right after the input latch
    // (UI events from fingers), after each fixed tick (physics
    // step, then contact delivery), and after the delayed calls and routines
    // (animation controllers and the IK pass).
    std::vector<std::function<void()>> inputPass;
    std::vector<std::function<void(float step)>> physicsSteps;
    std::vector<std::function<void()>> afterPhysicsSteps;
    std::vector<std::function<void()>> animationPass;
    // Runs at the very end of a frame, outside every tick: where simulated
    // SDKs deliver the callbacks that a real SDK would send on its own.
    std::vector<std::function<void()>> betweenFrames;

    template <class S>
    S& service() {
        if (Service* known = knownService(serviceSlot<S>())) return static_cast<S&>(*known);
        std::unique_ptr<Service>& owned = services_[std::type_index(typeid(S))];
        if (!owned) owned = std::make_unique<S>(*this);
        rememberService(serviceSlot<S>(), owned.get());
        return static_cast<S&>(*owned);
    }
    template <class S>
    S* findService() const {
        // Only service<S>() makes an S, and it fills the slot: an empty slot means none.
        if (!servicesClosing_) return static_cast<S*>(knownService(serviceSlot<S>()));
        auto it = services_.find(std::type_index(typeid(S)));
        return it == services_.end() ? nullptr : static_cast<S*>(it->second.get());
    }

    Clock& clock() { return clock_; }
    InputSystem& input() { return input_; }
    RandomSource& random() { return random_; }
    Scheduler& scheduler() { return scheduler_; }
    Scenes& scenes() { return scenes_; }
    TagIndex& tags() { return tags_; }
    ObjectIndex& names() { return names_; }
    ComponentHolders& holders() { return holders_; }
    // An object moved in the tree: the indexes sort their answers again.
    void treeOrderChanged();
    ProfileStore& profile() { return *profile_; }
    void setProfile(std::unique_ptr<ProfileStore> profile);
    Log& log();

    // Objects.
    GameObject* create(std::string name, GameObject* parent = nullptr);
    GameObject* instantiate(const GameObject& original, GameObject* parent = nullptr);
    GameObject* instantiate(const GameObject& original, glm::vec3 position, glm::quat rotation, GameObject* parent = nullptr);
    void destroy(GameObject* object, float delay = 0);
    void destroy(Component* component, float delay = 0);
    void dontDestroyOnLoad(GameObject* object);
    // Depth first, parents before children, until the visitor answers true.
    template <class Visit>
    void forEachLoadedObject(Visit&& visit, bool includeInactive = false) const;

    bool quitRequested() const { return quit_; }
    void requestQuit() { quit_ = true; }

    // Called by objects as they come alive and go.
    void componentAwoken(Component* c);
    void componentEnabled(Component* c);
    void componentDisabled(Component* c);
    // Destroys what is pending now (end of frame, scene changes).
    void processDestructions();

private:
    void runStarts();
    void runFixedSteps();
    struct TickList {
        std::vector<Component*> items{nullptr};  // creation order; slot 0 means "not in the list"
        std::size_t holes = 0;                   // left by forgotten components until compacted
    };
    template <TickHook Hook>
    void tick();
    void compact(TickList& list, TickHook hook);
    template <class Visit>
    static bool walkObjects(GameObject& o, Visit& visit, bool includeInactive);
    static void markDestroying(GameObject& o);
    void destroyNow(GameObject* object);
    void destroyNow(Component* component);
    void finishDestroying(GameObject& o);
    void forgetComponent(Component* c);
    void compactTicks();

    Clock clock_;
    InputSystem input_;
    RandomSource random_;
    Scheduler scheduler_;
    TagIndex tags_;  // the indexes outlive the scenes, whose objects leave them as they go
    ObjectIndex names_;
    ComponentHolders holders_;
    Scenes scenes_;
    std::unique_ptr<ProfileStore> profile_;
    // Per hook, the awoken components whose class overrides it.
    std::array<TickList, tickHookCount> ticks_;
    std::vector<Ref<Component>> pendingStarts_;
    std::vector<Ref<GameObject>> pendingObjectDestroys_;
    std::vector<Ref<Component>> pendingComponentDestroys_;
    std::unordered_map<std::type_index, std::unique_ptr<Service>> services_;
    // The services again by a number per class: most frames look several up,
    // and hashing a type's name each time shows. Emptied before they go.
    template <class S>
    static std::size_t serviceSlot() {
        static const std::size_t slot = nextServiceSlot_++;
        return slot;
    }
    Service* knownService(std::size_t slot) const { return slot < servicesBySlot_.size() ? servicesBySlot_[slot] : nullptr; }
    void rememberService(std::size_t slot, Service* service);
    static inline std::size_t nextServiceSlot_ = 0;
    std::vector<Service*> servicesBySlot_;
    bool servicesClosing_ = false;
    bool quit_ = false;
    Engine* previous_ = nullptr;
};

template <class Visit>
void Engine::forEachLoadedObject(Visit&& visit, bool includeInactive) const {
    for (const Scene* scene : scenes_.loaded())
        for (const auto& root : scene->roots())
            if (walkObjects(*root, visit, includeInactive)) return;
}

// A visitor may add children to the object it visits: the index loop sees them.
template <class Visit>
bool Engine::walkObjects(GameObject& o, Visit& visit, bool includeInactive) {
    if (!includeInactive && !o.activeInHierarchy()) return false;
    if (visit(o)) return true;
    for (std::size_t i = 0; i < o.children().size(); ++i)
        if (walkObjects(*o.children()[i], visit, includeInactive)) return true;
    return false;
}

// Unity-style helpers for game code.
GameObject* instantiate(const GameObject& original, glm::vec3 position, glm::quat rotation, GameObject* parent = nullptr);
GameObject* instantiate(const GameObject& original, GameObject* parent = nullptr);
void destroy(GameObject* object, float delay = 0);
void destroy(Component* component, float delay = 0);
void dontDestroyOnLoad(GameObject* object);

template <class T>
T* findObjectOfType(bool includeInactive = false) {
    T* found = nullptr;
    Engine::current().forEachLoadedObject(
        [&](GameObject& o) {
            found = o.getComponent<T>();
            return found != nullptr;
        },
        includeInactive);
    return found;
}

template <class T>
std::vector<T*> findObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    Engine::current().forEachLoadedObject(
        [&](GameObject& o) {
            for (const auto& c : o.components())
                if (T* t = componentCast<T>(c.get())) out.push_back(t);
            return false;
        },
        includeInactive);
    return out;
}

}  // namespace hp
