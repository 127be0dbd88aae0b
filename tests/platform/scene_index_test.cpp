/*
 * Compares the engine's indexes by name and by component type with a plain walk over the loaded
 * objects. The fixture computes the expected lists with forEachLoadedObject(), and
 * expectLookupsMatchTheWalk() holds them against the indexes after a change. One test makes
 * hundreds of random changes, while the others pin down single cases: several matching components
 * on one object, lookups from inside hooks, and scene loads.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "support/temp_assets.h"

namespace hp {
namespace {

// Two small families of types: a lookup for Vehicle must also return holders of Tank, and one for
// Sensor also holders of Radar.
struct Vehicle : Component {};
struct Tank : Vehicle {};
struct Sensor : Component {};
struct Radar final : Sensor {};

// The lookups by name and by component type promise what a walk over the
// loaded scenes answers, in its order.
struct SceneIndex : ::testing::Test {
    Engine engine;
    // With so few names many objects share one, which puts the order of the answers to the test.
    // Bullet is also the start of Bullet(Clone), so matching by prefix would fail.
    const std::vector<std::string> names = {"Canvas", "Bullet", "Bullet(Clone)", "Head"};

    std::vector<GameObject*> walkedNamed(std::string_view name) const {
        std::vector<GameObject*> out;
        // The callback returns false to keep the walk going, so the list gets all the matches and
        // not just the first.
        engine.forEachLoadedObject([&](GameObject& o) {
            if (o.name == name) out.push_back(&o);
            return false;
        });
        return out;
    }

    // Adds an object once however many matching components it holds, because getComponent() only
    // tells whether there is one.
    template <class T>
    std::vector<GameObject*> walkedHolding() const {
        std::vector<GameObject*> out;
        engine.forEachLoadedObject([&](GameObject& o) {
            if (o.getComponent<T>()) out.push_back(&o);
            return false;
        });
        return out;
    }

    template <class T>
    void expectHoldersMatchTheWalk(const std::string& when) {
        EXPECT_EQ(engine.holders().of(typeOf<T>(), engine.scenes()), walkedHolding<T>()) << typeOf<T>().name << " after " << when;
    }

    // The lists are compared with their order. find() must give the first entry of the walk, or
    // null when no object has the name.
    void expectLookupsMatchTheWalk(const std::string& when) {
        for (const std::string& name : names) {
            const std::vector<GameObject*> expected = walkedNamed(name);
            EXPECT_EQ(engine.names().all(name, engine.scenes()), expected) << name << " after " << when;
            EXPECT_EQ(GameObject::find(name), expected.empty() ? nullptr : expected.front()) << name << " after " << when;
        }
        expectHoldersMatchTheWalk<Vehicle>(when);
        expectHoldersMatchTheWalk<Tank>(when);
        expectHoldersMatchTheWalk<Sensor>(when);
        expectHoldersMatchTheWalk<Radar>(when);
    }
};

Component* addSome(GameObject& o, int kind) {
    switch (kind % 4) {
        case 0: return o.addComponent<Vehicle>();
        case 1: return o.addComponent<Tank>();
        case 2: return o.addComponent<Sensor>();
        default: return o.addComponent<Radar>();
    }
}

// Random changes of every kind the indexes follow; after each, the lookups
// answer what a walk answers.
TEST_F(SceneIndex, StaysExactThroughRandomChanges) {
    // The fixed seed repeats the same changes on each run with the same standard library, so the
    // step number in a failure message can be reached again.
    std::mt19937 random(11);
    // Gives an index from 0 to n - 1. n must not be 0, since n - 1 would wrap around, so callers
    // check for empty lists first.
    auto roll = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random); };
    std::vector<Ref<GameObject>> objects;
    auto pick = [&]() -> GameObject* { return objects.empty() ? nullptr : objects[roll(objects.size())].get(); };
    for (int step = 0; step < 600; ++step) {
        const std::size_t op = roll(13);
        GameObject* o = pick();
        std::string what;
        // Operation 0 creates under the picked object and 1 at the top level. When no object is
        // left, whatever was rolled creates a new one.
        if (op <= 1 || !o) {
            GameObject* made = engine.create(names[roll(names.size())], op == 0 ? o : nullptr);
            for (std::size_t k = roll(3); k > 0; --k) addSome(*made, static_cast<int>(roll(4)));
            objects.push_back(made);
            what = "create";
        } else if (op == 2) {
            o->setActive(!o->activeSelf());
            what = "setActive";
        } else if (op == 3) {
            o->name = names[roll(names.size())];
            what = "rename";
        } else if (op == 4) {
            addSome(*o, static_cast<int>(roll(4)));
            what = "addComponent";
        } else if (op == 5 && !o->components().empty()) {
            // Operations 5 and 6 need a component. If the object has none, the chain falls through
            // to its last branch and runs a frame instead.
            destroy(o->components()[roll(o->components().size())].get());
            what = "destroy component";
        } else if (op == 6 && !o->components().empty()) {
            Component* c = o->components()[roll(o->components().size())].get();
            c->setEnabled(!c->enabled());  // a disabled component is still held
            what = "setEnabled";
        } else if (op == 7) {
            destroy(o);
            what = "destroy";
        } else if (op == 8) {
            // The pick may be the object itself or one of its descendants, so the lookups must
            // stay right for such a request too.
            o->setParent(pick());
            what = "setParent";
        } else if (op == 9) {
            o->transform().setAsLastSibling();
            what = "setAsLastSibling";
        } else if (op == 10) {
            dontDestroyOnLoad(o);
            what = "dontDestroyOnLoad";
        } else if (op == 11) {
            objects.push_back(instantiate(*o, roll(2) ? pick() : nullptr));
            what = "instantiate";
        } else {
            engine.frame(1.0f / 60.0f);
            what = "frame";
        }
        // References to destroyed objects turn empty. Dropping them here means pick() returns null
        // only when the list is empty.
        std::erase_if(objects, [](const Ref<GameObject>& r) { return !r; });
        expectLookupsMatchTheWalk(what + " at step " + std::to_string(step));
        // Stops at the first step that fails, as later steps would mostly repeat the same
        // difference.
        if (HasFailure()) return;
    }
}

TEST_F(SceneIndex, AnObjectHoldingSeveralMatchingComponentsIsAnsweredOnce) {
    GameObject* first = engine.create("First");
    GameObject* second = engine.create("Second");
    // The second object gets its component first, yet the answers below list first before second:
    // the order is that of the walk, not of adding.
    second->addComponent<Tank>();
    first->addComponent<Radar>();
    first->addComponent<Vehicle>();
    first->addComponent<Tank>();
    const std::vector<GameObject*> both{first, second};
    EXPECT_EQ(engine.holders().of(typeOf<Vehicle>(), engine.scenes()), both);
    EXPECT_EQ(engine.holders().of(typeOf<Radar>(), engine.scenes()), std::vector<GameObject*>{first});
    // Without its Tank the first object still holds a Vehicle and stays in the answer. Once that
    // is gone too, only its Radar is left and it drops out.
    destroy(first->getComponent<Tank>());
    engine.processDestructions();
    EXPECT_EQ(engine.holders().of(typeOf<Vehicle>(), engine.scenes()), both);
    destroy(first->getComponent<Vehicle>());
    engine.processDestructions();
    EXPECT_EQ(engine.holders().of(typeOf<Vehicle>(), engine.scenes()), std::vector<GameObject*>{second});
}

// Hooks run while a subtree turns on or off: they see what the walk sees then.
TEST_F(SceneIndex, HooksSeeTheSubtreeAsTheWalkDoes) {
    struct Probe : Component {
        GameObject* childOnDisable = nullptr;
        GameObject* childOnEnable = nullptr;
        bool addedFound = false;
        void onEnable() override {
            childOnEnable = GameObject::find("Head");
            // Adds a component while the object is still being turned on. The index must list its
            // holder at once, before the hook returns.
            gameObject()->addComponent<Radar>();
            const auto& holders = Engine::current().holders().of(typeOf<Radar>(), Engine::current().scenes());
            addedFound = holders.size() == 1 && holders.front() == gameObject();
        }
        void onDisable() override { childOnDisable = GameObject::find("Head"); }
    };
    GameObject* parent = engine.create("Parent");
    // The parent is off while the probe and the child are added, so turning it on later switches
    // the whole subtree in one go.
    parent->setActive(false);
    auto* probe = parent->addComponent<Probe>();
    GameObject* head = engine.create("Head", parent);
    parent->setActive(true);
    // The parent's hook runs before the child counts as active, so the search from inside it finds
    // nothing.
    EXPECT_EQ(probe->childOnEnable, nullptr);
    EXPECT_TRUE(probe->addedFound);
    EXPECT_EQ(GameObject::find("Head"), head);
    // Set to a non-null value first, so the null expected below proves that onDisable() ran and
    // found no Head.
    probe->childOnDisable = head;
    parent->setActive(false);
    EXPECT_EQ(probe->childOnDisable, nullptr);
    EXPECT_EQ(GameObject::find("Head"), nullptr);
}

TEST_F(SceneIndex, SceneLoadsReplaceTheLevelsObjectsAndWakeChildrenBuiltLate) {
    testing::TempAssets assets;
    assets.buildList(R"(["One", "Two"])");
    assets.scene("One", R"({"scene": "One", "objects": [{"name": "Canvas"},
        {"name": "Off", "active": false, "children": [{"name": "Canvas"}, {"name": "Head"}]}]})");
    assets.scene("Two", R"({"scene": "Two", "objects": [{"name": "Head", "children": [{"name": "Canvas"}]}]})");
    engine.scenes().setAssetDirectory(assets.dir());
    GameObject* kept = engine.create("Canvas");
    dontDestroyOnLoad(kept);
    engine.scenes().loadNow(0, engine);
    expectLookupsMatchTheWalk("loading One");
    // The two are the kept object and the Canvas at the top of One. The Canvas under Off is not
    // counted while its parent is inactive.
    EXPECT_EQ(engine.names().all("Canvas", engine.scenes()).size(), 2u);
    // findRoot() reaches the inactive object, which a search by name would not return.
    engine.scenes().active().findRoot("Off")->setActive(true);
    expectLookupsMatchTheWalk("waking Off");
    EXPECT_EQ(engine.names().all("Canvas", engine.scenes()).size(), 3u);
    engine.scenes().requestLoad(1);
    engine.frame(1.0f / 60.0f);
    expectLookupsMatchTheWalk("loading Two");
    // The scene's own Canvas is found before the kept one, although the kept one is older. Objects
    // that survive loads come after those of the active scene.
    EXPECT_EQ(GameObject::find("Canvas")->parent(), GameObject::find("Head"));
    EXPECT_EQ(engine.names().all("Canvas", engine.scenes()).back(), kept);
}

}  // namespace
}  // namespace hp
