/*
 * Gives tests a component whose engine callbacks do little more than raise a number. Tallies kept
 * per object sit beside two static totals that carry over from one instance to the next, so a test
 * resets those before relying on them. The reflected fields and methods can also be reached by
 * name.
 */
#pragma once
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/reflect.h"

namespace hp::testing {

// Counts the engine's calls, so a test can read the lifecycle off its numbers.
class Counter : public Component {
public:
    int awakes = 0, enables = 0, disables = 0, starts = 0, updates = 0, fixedUpdates = 0, lateUpdates = 0,
        destroys = 0, pings = 0;
    // Stays at -1 until the first update, so a component that never updated differs from one
    // updated with a delta of zero.
    float lastDelta = -1;
    bool destroySelfOnAwake = false;
    Ref<GameObject> partner;
    std::vector<Ref<GameObject>> friends;
    int designerValue = 0;

    static inline int liveAwakes = 0;  // across instances, for "nothing ran" checks
    static inline int liveStarts = 0;

    static void reflect(Reflect<Counter>& r) {
        r.field("designerValue", &Counter::designerValue)
            .field("partner", &Counter::partner)
            .field("friends", &Counter::friends)
            .field("destroySelfOnAwake", &Counter::destroySelfOnAwake)
            .field("updates", &Counter::updates)
            .staticField("liveAwakes", &Counter::liveAwakes)
            .method("Ping", &Counter::Ping)
            .method("Add", &Counter::Add)
            .method("Twice", &Counter::Twice)
            .method("ShowPartner", &Counter::ShowPartner)
            .method("Befriend", &Counter::Befriend)
            .staticMethod("ResetLive", &Counter::ResetLive)
            .staticMethod("First", &Counter::First);
    }

    void awake() override {
        ++awakes;
        ++liveAwakes;
        // Both awake counts are raised before this, so an object that destroys itself on waking
        // still shows in liveAwakes.
        if (destroySelfOnAwake) destroy(gameObject());
    }
    void onEnable() override { ++enables; }
    void onDisable() override { ++disables; }
    void start() override {
        ++starts;
        ++liveStarts;
    }
    void update() override {
        ++updates;
        lastDelta = Time::deltaTime();
    }
    void fixedUpdate() override { ++fixedUpdates; }
    void lateUpdate() override { ++lateUpdates; }
    void onDestroy() override { ++destroys; }

    void Ping() { ++pings; }
    void Add(int n) { designerValue += n; }
    int Twice(int n) const { return 2 * n; }
    void ShowPartner() { partner->setActive(true); }
    // Returns the pointer read back through the Ref, so a caller sees what the reference resolves
    // to.
    GameObject* Befriend(GameObject* other) {
        partner = other;
        return partner.get();
    }
    // Sets both totals but returns only the earlier liveAwakes: after 3 awakes and 2 starts,
    // ResetLive(0) returns 3.
    static int ResetLive(int to) {
        const int before = liveAwakes;
        liveAwakes = liveStarts = to;
        return before;
    }
    static Counter* First() { return findObjectOfType<Counter>(); }
};

}  // namespace hp::testing
