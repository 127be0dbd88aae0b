/*
 * Checks that finding objects by tag stays right while the object tree changes. The reference is a
 * plain walk over the loaded scenes, which gives both the set of objects and their order; the
 * list, first-match and count lookups must all agree with it. Fixed cases cover reordering,
 * activation, scene loads and the default tag, and a long random run mixes the changes.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "support/temp_assets.h"

namespace hp {
namespace {

// Holds the engine whose objects the static GameObject lookups must find, and the comparison
// shared by the tests.
struct TagLookups : ::testing::Test {
    Engine engine;

    // What a walk over the loaded scenes answers: the order lookups promise.
    std::vector<GameObject*> walked(std::string_view tag) const {
        std::vector<GameObject*> out;
        // Returning false keeps the walk going, so all matches are collected and not just the
        // first.
        engine.forEachLoadedObject([&](GameObject& o) {
            if (o.tag == tag) out.push_back(&o);
            return false;
        });
        return out;
    }

    // `when` names the last change, so a failure tells which one upset the lookups. With no match,
    // findWithTag must give null.
    void expectLookupsMatchTheWalk(const std::string& when) {
        for (const char* tag : {"EnemyBody", "Player", "bullet"}) {
            const std::vector<GameObject*> expected = walked(tag);
            EXPECT_EQ(GameObject::findGameObjectsWithTag(tag), expected) << tag << " after " << when;
            EXPECT_EQ(GameObject::findWithTag(tag), expected.empty() ? nullptr : expected.front()) << tag << " after " << when;
            EXPECT_EQ(GameObject::countWithTag(tag), static_cast<int>(expected.size())) << tag << " after " << when;
        }
    }
};

TEST_F(TagLookups, AnswerInTreeOrderNotInTheOrderObjectsBecameActive) {
    GameObject* first = engine.create("First");
    GameObject* second = engine.create("Second");
    GameObject* leaf = engine.create("Leaf", first);
    // Tags are given in the order second, leaf, first, yet the answer must be first, leaf, second:
    // a parent, then its children, then the next root.
    for (GameObject* o : {second, leaf, first}) o->tag = "EnemyBody";
    EXPECT_EQ(GameObject::findGameObjectsWithTag("EnemyBody"), (std::vector<GameObject*>{first, leaf, second}));
    second->setParent(first);
    leaf->transform().setAsLastSibling();
    EXPECT_EQ(GameObject::findGameObjectsWithTag("EnemyBody"), (std::vector<GameObject*>{first, second, leaf}));
    dontDestroyOnLoad(first);
    GameObject* late = engine.create("Late");
    late->tag = "EnemyBody";
    EXPECT_EQ(GameObject::findWithTag("EnemyBody"), late);  // the level scene comes before the persistent set
}

TEST_F(TagLookups, AnInactiveParentHidesItsTaggedChildrenDuringItsOwnDisableHooks) {
    struct Probe : Component {
        // Starts at -1 so that a 0 afterwards proves the hook ran and counted nothing. The child
        // must be out of the count before the parent's hooks are called, not after.
        int seenOnDisable = -1;
        void onDisable() override { seenOnDisable = GameObject::countWithTag("EnemyBody"); }
    };
    GameObject* parent = engine.create("Parent");
    auto* probe = parent->addComponent<Probe>();
    engine.create("Child", parent)->tag = "EnemyBody";
    parent->setActive(false);
    EXPECT_EQ(probe->seenOnDisable, 0);
    EXPECT_EQ(GameObject::countWithTag("EnemyBody"), 0);
    parent->setActive(true);
    EXPECT_EQ(GameObject::countWithTag("EnemyBody"), 1);
}

// After "One" the count is 2: A and Kept, with the inactive Off left out. After "Two" it is 3: B,
// its child C and Kept, while A is gone.
TEST_F(TagLookups, SceneLoadsReplaceTheLevelsTaggedObjectsAndKeepThePersistentOnes) {
    testing::TempAssets assets;
    assets.buildList(R"(["One", "Two"])");
    assets.scene("One", R"({"scene": "One", "objects": [{"name": "A", "tag": "EnemyBody"},
        {"name": "Off", "tag": "EnemyBody", "active": false}]})");
    assets.scene("Two", R"({"scene": "Two", "objects": [{"name": "B", "tag": "EnemyBody",
        "children": [{"name": "C", "tag": "EnemyBody"}]}]})");
    engine.scenes().setAssetDirectory(assets.dir());
    GameObject* kept = engine.create("Kept");
    kept->tag = "EnemyBody";
    dontDestroyOnLoad(kept);
    engine.scenes().loadNow(0, engine);
    expectLookupsMatchTheWalk("loading One");
    EXPECT_EQ(GameObject::countWithTag("EnemyBody"), 2);
    // A requested load is carried out by the following frame, unlike loadNow above, so the frame
    // has to run before the lookups are compared.
    engine.scenes().requestLoad(1);
    engine.frame(1.0f / 60.0f);
    expectLookupsMatchTheWalk("loading Two");
    EXPECT_EQ(GameObject::countWithTag("EnemyBody"), 3);
}

// A new object carries "Untagged" without being given it, and must be found under that name until
// it is retagged.
TEST_F(TagLookups, DefaultTagIsFoundByWalking) {
    GameObject* plain = engine.create("Plain");
    EXPECT_EQ(GameObject::findWithTag("Untagged"), plain);
    plain->tag = "Player";
    EXPECT_EQ(GameObject::findWithTag("Untagged"), nullptr);
    EXPECT_EQ(GameObject::findWithTag("Player"), plain);
}

// Random changes of every kind the index follows; after each, the lookups
// answer what a walk over the scenes answers.
TEST_F(TagLookups, StayExactThroughRandomChanges) {
    std::mt19937 random(7);
    // Refs are used rather than raw pointers because a destroyed object leaves its Ref empty, also
    // when it went along with a destroyed parent.
    std::vector<Ref<GameObject>> objects;
    const std::vector<std::string> tags = {"EnemyBody", "Player", "bullet", "Untagged"};
    auto pick = [&]() -> GameObject* {
        if (objects.empty()) return nullptr;
        return objects[std::uniform_int_distribution<std::size_t>(0, objects.size() - 1)(random)].get();
    };
    for (int step = 0; step < 400; ++step) {
        const int op = std::uniform_int_distribution<int>(0, 8)(random);
        GameObject* o = pick();
        std::string what;
        // Creation also steps in when there is no object to change. Only op 0 uses the picked
        // object as parent; op 1 makes a root.
        if (op <= 1 || !o) {
            GameObject* made = engine.create("o" + std::to_string(step), op == 0 ? o : nullptr);
            // Tags go round by step number: step 5 takes index 5 % 4 = 1, "Player". "Untagged" is
            // in the list so that objects also leave the compared tags.
            made->tag = tags[static_cast<std::size_t>(step) % tags.size()];
            objects.push_back(made);
            what = "create";
        } else if (op == 2) {
            o->setActive(!o->activeSelf());
            what = "setActive";
        } else if (op == 3) {
            o->tag = tags[std::uniform_int_distribution<std::size_t>(0, tags.size() - 1)(random)];
            what = "retag";
        } else if (op == 4) {
            destroy(o);
            what = "destroy";
        } else if (op == 5) {
            // The new parent may be the object itself or one of its descendants; whatever the
            // engine does then, the lookups must still match the walk.
            o->setParent(pick());
            what = "setParent";
        } else if (op == 6) {
            o->transform().setAsLastSibling();
            what = "setAsLastSibling";
        } else if (op == 7) {
            dontDestroyOnLoad(o);
            what = "dontDestroyOnLoad";
        } else {
            engine.frame(1.0f / 60.0f);
            what = "frame";
        }
        // Emptied Refs are dropped after each step, so that pick() draws from objects that still
        // exist.
        std::erase_if(objects, [](const Ref<GameObject>& r) { return !r; });
        expectLookupsMatchTheWalk(what + " at step " + std::to_string(step));
        // Stops at the first mismatch, since later steps would only repeat it and bury the change
        // that caused it.
        if (HasFailure()) return;
    }
}

}  // namespace
}  // namespace hp
