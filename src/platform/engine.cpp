/*
 * Drives the frame loop and the lifetime of objects and components. Each frame advances the clock,
 * then runs starts, fixed steps, updates, due coroutines, animation and late updates, and only
 * afterwards frees what was destroyed and applies scene requests. Components join the tick lists
 * when awoken and the start queue when first enabled; destroy() merely queues, and the end of the
 * frame does the work. The free functions and Time reach all this through the current engine, so
 * one must exist before they are called.
 */
#include "platform/engine.h"

#include <algorithm>
#include <cassert>

#include "platform/clone.h"
#include "platform/log.h"
#include "platform/profile_store.h"

namespace hp {
namespace {
Engine* currentEngine = nullptr;
}

double currentGameTime() { return Engine::current().clock().time; }
double currentUnscaledTime() { return Engine::current().clock().unscaledTime; }
std::int64_t currentFrame() { return Engine::current().clock().frameCount; }

Engine::Engine(std::unique_ptr<ProfileStore> profile)
    : profile_(profile ? std::move(profile) : ProfileStore::inMemory()), previous_(currentEngine) {
    currentEngine = this;
}

Engine::~Engine() {
    // Hooks run by the teardown may call Time or destroy(), which must reach this engine even if
    // another was made current since.
    currentEngine = this;
    // Scenes go first, while the passes and services their hooks may use still exist.
    scenes_.unloadAll(*this);
    inputPass.clear();
    physicsSteps.clear();
    afterPhysicsSteps.clear();
    animationPass.clear();
    betweenFrames.clear();
    // Set before the services go, so one looked up during the teardown is not remembered in the
    // slot table again.
    servicesClosing_ = true;
    servicesBySlot_.clear();
    services_.clear();
    // Flushed after scenes and services, to include what they store while closing.
    profile_->flush();
    currentEngine = previous_;
}

Engine& Engine::current() {
    assert(currentEngine && "no engine is running");
    return *currentEngine;
}

bool Engine::exists() { return currentEngine != nullptr; }

Log& Engine::log() { return processLog(); }

void Engine::rememberService(std::size_t slot, Service* service) {
    if (servicesClosing_) return;
    // Slots may arrive in any order: slot 5 in a table of 2 grows it to 6, with null in the gap.
    if (slot >= servicesBySlot_.size()) servicesBySlot_.resize(slot + 1, nullptr);
    servicesBySlot_[slot] = service;
}

void Engine::treeOrderChanged() {
    tags_.orderChanged();
    names_.orderChanged();
    holders_.orderChanged();
}

void Engine::setProfile(std::unique_ptr<ProfileStore> profile) {
    profile_->flush();
    profile_ = std::move(profile);
}

void Engine::frame(float dt) {
    input_.latchFrame();
    // With a maximum of 0.1, a dt of 0.5 advances real time by 0.1 and, at time scale 0.5, game
    // time by 0.05; a negative dt counts as 0.
    clock_.unscaledDeltaTime = std::clamp(dt, 0.0f, clock_.maximumDeltaTime);
    clock_.deltaTime = clock_.unscaledDeltaTime * clock_.timeScale;
    clock_.unscaledTime += clock_.unscaledDeltaTime;
    clock_.time += clock_.deltaTime;
    ++clock_.frameCount;
    for (auto& pass : inputPass) pass();

    runStarts();
    runFixedSteps();
    // Fixed steps may have enabled components; starting them here lets them take this frame's
    // update.
    runStarts();
    tick<tickUpdate>();
    scheduler_.runDue(clock_);
    for (auto& pass : animationPass) pass();
    tick<tickLateUpdate>();

    // Delayed destructions now due join the queues drained on the next line, after all tick passes
    // are over.
    scheduler_.takeDueDestructions(clock_.time, pendingObjectDestroys_, pendingComponentDestroys_);
    processDestructions();
    scenes_.applyRequests(*this);
    profile_->tick();
    // Entries may move only here, since a running pass walks the lists by index.
    compactTicks();
    for (auto& hook : betweenFrames) hook();
}

void Engine::runStarts() {
    // A start hook may enable more components; they start in this pass too.
    for (std::size_t i = 0; i < pendingStarts_.size(); ++i) {
        Component* c = pendingStarts_[i].get();
        // A component disabled and enabled again before its start is queued twice; started_ stops
        // the second call. One that is disabled now is dropped, and enabling it queues it again.
        if (!c || c->started_ || !c->live_ || c->gameObject()->isDestroying()) continue;
        // Set before the call, so a start() that disables and re-enables its own component does
        // not queue it again.
        c->started_ = true;
        c->start();
    }
    pendingStarts_.clear();
}

void Engine::runFixedSteps() {
    // At time scale 0 a fixed step of 0 would never catch up: no step runs.
    if (clock_.fixedDeltaTime <= 0 || clock_.timeScale <= 0) return;
    clock_.inFixedStep = true;
    // Runs as many whole steps as game time has room for: with a step of 0.02 and time going from
    // 0 to 0.05, two run and 0.01 is left for later frames. The small tolerance keeps rounding
    // from delaying a step that is just due.
    while (clock_.fixedTime + clock_.fixedDeltaTime <= clock_.time + 1e-9) {
        clock_.fixedTime += clock_.fixedDeltaTime;
        tick<tickFixedUpdate>();
        for (auto& step : physicsSteps) step(clock_.fixedDeltaTime);
        for (auto& after : afterPhysicsSteps) after();
    }
    clock_.inFixedStep = false;
}

// Walks one tick list by index, from 1 because slot 0 stands for "not in this list". A hook may
// append to the list or null an entry during the pass, so each entry is read afresh and null ones
// are skipped.
template <TickHook Hook>
void Engine::tick() {
    // Components awoken during the pass wait for the next one.
    const std::vector<Component*>& items = ticks_[Hook].items;
    const std::size_t count = items.size();
    for (std::size_t i = 1; i < count; ++i) {
        Component* c = items[i];
        if (!c || !c->live_ || !c->started_ || c->owner_->destroying_) continue;
        if constexpr (Hook == tickUpdate) c->update();
        else if constexpr (Hook == tickFixedUpdate) c->fixedUpdate();
        else c->lateUpdate();
    }
}

void Engine::componentAwoken(Component* c) {
    c->awoken_ = true;
    // One bit per hook: a mask of binary 101 enters the component in lists 0 and 2. The slot is
    // kept so that forgetComponent() finds the entry without a search.
    const unsigned hooks = c->type_->tickHooks;
    for (unsigned hook = 0; hook < tickHookCount; ++hook) {
        if (!(hooks & (1u << hook))) continue;
        std::vector<Component*>& items = ticks_[hook].items;
        c->tickSlots_[hook] = static_cast<std::uint32_t>(items.size());
        items.push_back(c);
    }
    c->awake();
}

void Engine::componentEnabled(Component* c) {
    if (c->live_ || c->owner_->destroying_) return;
    // Set before onEnable(), so enabling again from inside the hook does nothing;
    // componentDisabled() clears it first for the same reason.
    c->live_ = true;
    if (!c->started_) pendingStarts_.push_back(c);
    c->onEnable();
}

void Engine::componentDisabled(Component* c) {
    if (!c->live_) return;
    c->live_ = false;
    c->onDisable();
}

void Engine::forgetComponent(Component* c) {
    for (unsigned hook = 0; hook < tickHookCount; ++hook) {
        std::uint32_t& slot = c->tickSlots_[hook];
        if (!slot) continue;
        // The entry is nulled rather than erased: a pass may be walking the list, and the other
        // components' slots must stay right. The raw pointer has to be gone before the component
        // is freed.
        ticks_[hook].items[slot] = nullptr;
        ++ticks_[hook].holes;
        slot = 0;
    }
    scheduler_.forget(c);
}

void Engine::compactTicks() {
    for (unsigned hook = 0; hook < tickHookCount; ++hook) compact(ticks_[hook], static_cast<TickHook>(hook));
}

void Engine::compact(TickList& list, TickHook hook) {
    // Waits until holes are worth the walk: 10 holes in 100 entries stay, while 25 in 100, or 64
    // in a list of any length, trigger it.
    if (list.holes < 64 && list.holes * 4 < list.items.size()) return;
    std::size_t out = 1;
    for (std::size_t i = 1; i < list.items.size(); ++i) {
        Component* c = list.items[i];
        if (!c) continue;
        // Survivors keep their order, and their slots follow them to the new positions.
        c->tickSlots_[hook] = static_cast<std::uint32_t>(out);
        list.items[out++] = c;
    }
    list.items.resize(out);
    list.holes = 0;
}

// ---- objects ----

GameObject* Engine::create(std::string name, GameObject* parent) {
    auto object = std::make_unique<GameObject>(std::move(name));
    if (parent) return parent->adoptChild(std::move(object));
    return scenes_.active().addRoot(std::move(object));
}

GameObject* Engine::instantiate(const GameObject& original, GameObject* parent) {
    const Transform& t = original.transform();
    return instantiate(original, t.position(), t.rotation(), parent);
}

GameObject* Engine::instantiate(const GameObject& original, glm::vec3 position, glm::quat rotation, GameObject* parent) {
    std::unique_ptr<GameObject> copy = cloneObject(original);
    copy->name = original.name + "(Clone)";
    // Place before attaching, so creation hooks already see the final pose.
    Transform& placed = copy->transform();
    if (parent) {
        const Transform& frame = parent->transform();
        placed.setLocalPosition(frame.inverseTransformPoint(position));
        // Removes the parent's rotation from the wanted one: 120 degrees under a parent turned 90
        // about the same axis becomes a local 30.
        placed.setLocalRotation(glm::inverse(frame.rotation()) * rotation);
        return parent->adoptChild(std::move(copy));
    }
    placed.setLocalPosition(position);
    placed.setLocalRotation(rotation);
    return scenes_.active().addRoot(std::move(copy));
}

// From the call on, the subtree takes no more first or frame ticks.
void Engine::markDestroying(GameObject& o) {
    o.destroying_ = true;
    for (auto& child : o.children_) markDestroying(*child);
}

void Engine::destroy(GameObject* object, float delay) {
    if (!object) return;
    // The delay runs on game time, so it stands still at time scale 0, and the object goes on
    // ticking until it is due.
    if (delay > 0) return scheduler_.destroyLater(object, clock_.time + delay);
    markDestroying(*object);
    pendingObjectDestroys_.push_back(object);
}

void Engine::destroy(Component* component, float delay) {
    if (!component) return;
    if (delay > 0) return scheduler_.destroyLater(component, clock_.time + delay);
    // Unlike an object, a component is not marked, so it still takes its ticks until the queue is
    // drained.
    pendingComponentDestroys_.push_back(component);
}

void Engine::processDestructions() {
    // onDestroy hooks may destroy more; drain until nothing is left.
    while (!pendingObjectDestroys_.empty() || !pendingComponentDestroys_.empty()) {
        // The queues are emptied before any hook runs, so what a hook destroys lands in the next
        // round instead of changing the vector being walked. A Ref whose target is already gone
        // tests false, which covers duplicates.
        auto objects = std::move(pendingObjectDestroys_);
        auto components = std::move(pendingComponentDestroys_);
        pendingObjectDestroys_.clear();
        pendingComponentDestroys_.clear();
        for (const Ref<Component>& c : components)
            if (c) destroyNow(c.get());
        for (const Ref<GameObject>& o : objects)
            if (o) destroyNow(o.get());
    }
}

void Engine::destroyNow(Component* component) {
    GameObject* owner = component->gameObject();
    // An object cannot be without its transform, so destroying that destroys the whole object.
    if (component == &owner->transform()) return destroyNow(owner);
    componentDisabled(component);
    if (component->awoken_) component->onDestroy();
    forgetComponent(component);
    holders_.remove(component->classIndex_, component->holderSlot_);
    auto& list = owner->components_;
    // This frees the component, so everything that reads its fields comes before it.
    std::erase_if(list, [&](const auto& c) { return c.get() == component; });
}

void Engine::destroyNow(GameObject* object) {
    // Disable the whole subtree first (onDisable), then onDestroy, then free.
    markDestroying(*object);
    object->refreshActivation();
    finishDestroying(*object);
    // Ownership comes here from the parent or scene, and the subtree is freed on return, after
    // every onDestroy() in it has run.
    std::unique_ptr<GameObject> owned = object->detach();
}

void Engine::finishDestroying(GameObject& o) {
    for (auto& c : o.components_) {
        if (c->awoken_) c->onDestroy();
        forgetComponent(c.get());
    }
    for (auto& child : o.children_) finishDestroying(*child);
}

void Engine::dontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    // The whole tree moves, even when a child is given.
    GameObject* top = object->root();
    if (top->scene() == &scenes_.persistent() || top->isTemplate()) return;
    Scene* home = top->scene();
    if (!home) return;
    treeOrderChanged();
    scenes_.persistent().addRoot(home->removeRoot(top));
}

GameObject* instantiate(const GameObject& original, glm::vec3 position, glm::quat rotation, GameObject* parent) {
    return Engine::current().instantiate(original, position, rotation, parent);
}
GameObject* instantiate(const GameObject& original, GameObject* parent) {
    return Engine::current().instantiate(original, parent);
}
void destroy(GameObject* object, float delay) { Engine::current().destroy(object, delay); }
void destroy(Component* component, float delay) { Engine::current().destroy(component, delay); }
void dontDestroyOnLoad(GameObject* object) { Engine::current().dontDestroyOnLoad(object); }

// ---- Time ----

float Time::deltaTime() {
    const Clock& c = Engine::current().clock();
    // Inside a fixed step the fixed clock answers, so code shared by update and fixedUpdate gets
    // the step it is running in.
    return c.inFixedStep ? c.fixedDeltaTime : c.deltaTime;
}
float Time::unscaledDeltaTime() { return Engine::current().clock().unscaledDeltaTime; }
float Time::time() {
    const Clock& c = Engine::current().clock();
    return static_cast<float>(c.inFixedStep ? c.fixedTime : c.time);
}
float Time::unscaledTime() { return static_cast<float>(Engine::current().clock().unscaledTime); }
float Time::timeScale() { return Engine::current().clock().timeScale; }
void Time::setTimeScale(float scale) { Engine::current().clock().timeScale = std::max(0.0f, scale); }
float Time::fixedDeltaTime() { return Engine::current().clock().fixedDeltaTime; }
// The floor keeps the step above zero and bounds the work: 0.1 seconds of game time takes about
// 1000 steps at most.
void Time::setFixedDeltaTime(float step) { Engine::current().clock().fixedDeltaTime = std::max(0.0001f, step); }
float Time::maximumDeltaTime() { return Engine::current().clock().maximumDeltaTime; }
std::int64_t Time::frameCount() { return Engine::current().clock().frameCount; }

}  // namespace hp
