/*
 * Checks which components the engine calls in each frame phase, and in what order. Small
 * components append their object's name and the hook to one shared list, and a test runs frames of
 * fixed length and compares the list. The order expected is fixed updates, updates, then late
 * updates, each in creation order, and it must survive disabling, destruction and additions during
 * a tick.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine.h"

namespace hp {
namespace {

// Shared by all components here, so the fixture empties it before each test and again before each
// frame.
std::vector<std::string> calls;

// Each class overrides a different set of frame hooks and writes its calls down.
class UpdateOnly : public Component {
public:
    void update() override { calls.push_back(gameObject()->name + ".update"); }
};

class LateOnly : public Component {
public:
    void lateUpdate() override { calls.push_back(gameObject()->name + ".late"); }
};

// Gets update from its base and adds the other two, so its hooks come from two levels of classes.
class EveryHook : public UpdateOnly {
public:
    void fixedUpdate() override { calls.push_back(gameObject()->name + ".fixed"); }
    void lateUpdate() override { calls.push_back(gameObject()->name + ".late"); }
};

// Declares nothing itself: an inherited override must count as much as its own.
class InheritsUpdate : public UpdateOnly {};

// The override is private, which must not stop the engine from calling it through Component.
class HiddenFixedUpdate : public Component {
private:
    void fixedUpdate() override { calls.push_back(gameObject()->name + ".fixed"); }
};

class NoHooks : public Component {
public:
    void start() override { calls.push_back(gameObject()->name + ".start"); }
};

// Adds an UpdateOnly to its object during its own update, once.
class Spawner : public Component {
public:
    void update() override {
        calls.push_back(gameObject()->name + ".update");
        // Without this check, another component would be added on every update.
        if (!spawned) spawned = gameObject()->addComponent<UpdateOnly>();
    }
    Component* spawned = nullptr;
};

struct TickLists : ::testing::Test {
    Engine engine;
    TickLists() { calls.clear(); }
    // One frame whose 0.02 s brings exactly one fixed step.
    std::vector<std::string> frame() {
        calls.clear();
        engine.frame(0.02f);
        return calls;
    }
};

TEST_F(TickLists, EachHookRunsOnTheClassesThatOverrideItInCreationOrder) {
    engine.create("a")->addComponent<LateOnly>();
    engine.create("b")->addComponent<EveryHook>();
    engine.create("c")->addComponent<InheritsUpdate>();
    engine.create("d")->addComponent<HiddenFixedUpdate>();
    engine.create("e")->addComponent<NoHooks>();
    engine.create("f")->addComponent<UpdateOnly>();
    // The first frame also brings the start calls, such as "e.start", so its list is thrown away
    // and the second is compared.
    frame();
    EXPECT_EQ(frame(), (std::vector<std::string>{"b.fixed", "d.fixed", "b.update", "c.update", "f.update", "a.late",
                                                 "b.late"}));
}

TEST_F(TickLists, DisabledInactiveAndDestroyedComponentsSkipTheirTicksAndComeBackInPlace) {
    auto* a = engine.create("a")->addComponent<EveryHook>();
    GameObject* b = engine.create("b");
    b->addComponent<UpdateOnly>();
    GameObject* c = engine.create("c");
    c->addComponent<LateOnly>();
    frame();

    a->setEnabled(false);
    b->setActive(false);
    destroy(c);
    EXPECT_TRUE(frame().empty());
    EXPECT_TRUE(frame().empty());

    // They are switched back on in reverse order, b before a, yet a still ticks first. The
    // destroyed c doesn't return.
    b->setActive(true);
    a->setEnabled(true);
    EXPECT_EQ(frame(), (std::vector<std::string>{"a.fixed", "a.update", "b.update", "a.late"}));
}

TEST_F(TickLists, ComponentAddedDuringATickStartsTickingNextFrame) {
    auto* spawner = engine.create("s")->addComponent<Spawner>();
    engine.create("t")->addComponent<UpdateOnly>();
    EXPECT_EQ(frame(), (std::vector<std::string>{"s.update", "t.update"}));
    ASSERT_NE(spawner->spawned, nullptr);
    // Both the spawner and the component it added write "s.update". The last entry is the added
    // one, which comes after t because it was created later.
    EXPECT_EQ(frame(), (std::vector<std::string>{"s.update", "t.update", "s.update"}));
}

TEST_F(TickLists, ManyDestructionsKeepTheSurvivorsInOrder) {
    std::vector<GameObject*> objects;
    for (int i = 0; i < 200; ++i) {
        objects.push_back(engine.create(std::to_string(i)));
        objects.back()->addComponent<UpdateOnly>();
    }
    // Removes 180 of the 200 and keeps 0, 10, up to 190. The object created afterwards must come
    // behind these 20, not in a freed place.
    for (int i = 0; i < 200; ++i)
        if (i % 10) destroy(objects[static_cast<std::size_t>(i)]);
    frame();
    engine.create("new")->addComponent<UpdateOnly>();
    std::vector<std::string> expected;
    for (int i = 0; i < 200; i += 10) expected.push_back(std::to_string(i) + ".update");
    expected.push_back("new.update");
    frame();
    EXPECT_EQ(frame(), expected);
}

}  // namespace
}  // namespace hp
