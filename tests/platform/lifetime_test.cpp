/*
 * Checks how long objects, references and delayed calls live: across frames, time scales, scene
 * loads, copying and process exit. Destruction takes effect at the end of a frame, so the tests
 * hold a Ref, which turns empty when its object goes, and run frames before looking at it. Times
 * are counted in frames of a sixtieth of a second.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "platform/engine.h"
#include "support/counting_component.h"
#include "support/temp_assets.h"

namespace hp {
namespace {

using testing::Counter;

// A singleton in the usual shape: the first survives scene loads, a later copy destroys itself.
class Keeper : public Component {
public:
    // Shared by the whole process and not tied to one engine, so a test that uses it resets it
    // first.
    static inline Ref<Keeper> instance;
    void awake() override {
        // A later copy leaves before it touches instance, so the reference stays with the first
        // one. The copy itself is gone only at the end of the frame.
        if (instance && instance.get() != this) return destroy(gameObject());
        instance = this;
        dontDestroyOnLoad(gameObject());
    }
};

HP_COMPONENT(Keeper);

struct Lifetimes : ::testing::Test {
    Engine engine;
    void frames(int n, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i) engine.frame(dt);
    }
};

TEST_F(Lifetimes, DelayedCallRunsOnGameTimeOnly) {
    auto* c = engine.create("Caller")->addComponent<Counter>();
    c->invoke("Ping", 0.5f);
    Time::setTimeScale(0);
    // Two seconds of frames, but no game time passes at scale 0, so the half second has not begun
    // to run out.
    frames(120);
    EXPECT_EQ(c->pings, 0);
    Time::setTimeScale(1);
    // 29 frames are 0.483 s, just short of the delay; two more make 0.517 s. The margin of a frame
    // on each side keeps rounding out of the result.
    frames(29);
    EXPECT_EQ(c->pings, 0);
    frames(2);
    EXPECT_EQ(c->pings, 1);
    // The call is made once and does not repeat.
    frames(60);
    EXPECT_EQ(c->pings, 1);
}

TEST_F(Lifetimes, DelayedCallSurvivesDisablingButNotDestruction) {
    GameObject* kept = engine.create("Kept");
    auto* disabled = kept->addComponent<Counter>();
    disabled->invoke("Ping", 0.1f);
    kept->setActive(false);

    GameObject* doomed = engine.create("Doomed");
    // A Ref and not a plain pointer, since it is read after the object is gone.
    Ref<Counter> gone = doomed->addComponent<Counter>();
    gone->invoke("Ping", 0.1f);
    destroy(doomed);
    // 0.2 s, twice the delay, so both calls would have come due.
    frames(12);
    EXPECT_EQ(disabled->pings, 1);
    EXPECT_FALSE(gone);
    // The destroyed target must not leave an entry behind with an empty target.
    EXPECT_FALSE(engine.scheduler().isInvoking(nullptr, "Ping"));
}

TEST_F(Lifetimes, DestroyAfterDelayUsesScaledTime) {
    Ref<GameObject> body = engine.create("Body");
    destroy(body.get(), 5.5f);
    // Five seconds of game time. The 600 frames at scale 0 add nothing, 29 more reach 5.483 s and
    // the last two pass 5.5.
    frames(60 * 5);
    Time::setTimeScale(0);
    frames(600);
    EXPECT_TRUE(body);
    Time::setTimeScale(1);
    frames(29);
    EXPECT_TRUE(body);
    frames(2);
    EXPECT_FALSE(body);
}

TEST_F(Lifetimes, DestroyRunsHooksAndEmptiesReferencesAtEndOfFrame) {
    GameObject* parent = engine.create("Parent");
    auto* child = engine.create("Child", parent)->addComponent<Counter>();
    Ref<Counter> childRef = child;
    frames(1);
    // Only the parent is destroyed; the child goes with it.
    destroy(parent);
    EXPECT_TRUE(childRef);  // still there until the frame ends
    frames(1);
    EXPECT_FALSE(childRef);
}

TEST_F(Lifetimes, CopyDestroyedInItsCreationHookNeverStarts) {
    GameObject* original = engine.create("Original");
    // The copy is made from an inactive object and so wakes at setActive(true) below, not while it
    // is being made.
    original->setActive(false);
    auto* template_ = original->addComponent<Counter>();
    template_->destroySelfOnAwake = true;
    Ref<GameObject> copy = instantiate(*original, glm::vec3(1, 2, 3), glm::quat(1, 0, 0, 0));
    copy->setActive(true);
    Ref<Counter> copied = copy->getComponent<Counter>();
    // Still there although its creation hook has already asked for destruction.
    ASSERT_TRUE(copied);
    EXPECT_EQ(copied->awakes, 1);
    // A count shared by all Counters, so only its change tells something about this test.
    const int startsBefore = Counter::liveStarts;
    frames(1);
    EXPECT_FALSE(copy);
    EXPECT_EQ(Counter::liveStarts, startsBefore);
}

TEST_F(Lifetimes, InstantiateRemapsReferencesInsideTheCopy) {
    GameObject* root = engine.create("Soldier");
    GameObject* head = engine.create("Head", root);
    GameObject* outsider = engine.create("Outsider");
    auto* c = root->addComponent<Counter>();
    c->partner = head;
    // One reference inside the copied tree and one outside it: the first must point to the copy's
    // own head, the second stay as it is.
    c->friends = {head, outsider};
    c->designerValue = 7;
    c->pings = 3;  // run-time state is not copied

    GameObject* copy = instantiate(*root, glm::vec3(5, 0, 0), glm::quat(1, 0, 0, 0));
    auto* copied = copy->getComponent<Counter>();
    EXPECT_EQ(copy->name, "Soldier(Clone)");
    EXPECT_EQ(copied->partner.get(), copy->child(0));
    EXPECT_EQ(copied->friends[0].get(), copy->child(0));
    EXPECT_EQ(copied->friends[1].get(), outsider);
    EXPECT_EQ(copied->designerValue, 7);
    EXPECT_EQ(copied->pings, 0);
    EXPECT_EQ(copy->transform().position(), glm::vec3(5, 0, 0));
}

TEST_F(Lifetimes, PersistentSingletonSurvivesLoadsAndLaterCopyDestroysItself) {
    testing::TempAssets assets;
    // The order gives the build indices: Start is 0 and Menu is 1.
    assets.buildList(R"(["Start", "Menu"])");
    // Both scenes are made from this text, so loading the second brings a second Keeper to life
    // beside the first.
    const char* withKeeper = R"({"scene": "%s", "objects": [
        {"name": "Keeper", "components": [{"type": "Keeper"}]},
        {"name": "Ordinary"}]})";
    char text[256];
    std::snprintf(text, sizeof text, withKeeper, "Start");
    assets.scene("Start", text);
    std::snprintf(text, sizeof text, withKeeper, "Menu");
    assets.scene("Menu", text);
    engine.scenes().setAssetDirectory(assets.dir());

    // Without this, a Keeper left from another test could make the first one here take itself for
    // a later copy.
    Keeper::instance.reset();
    engine.scenes().loadNow(0, engine);
    Ref<Keeper> first = Keeper::instance;
    Ref<GameObject> ordinary = GameObject::find("Ordinary");
    ASSERT_TRUE(first);
    engine.scenes().requestLoad(1);
    // The load is only requested above. These frames carry it out and let the second Keeper's
    // destruction take effect.
    frames(2);
    EXPECT_EQ(engine.scenes().active().buildIndex(), 1);
    EXPECT_FALSE(ordinary);
    EXPECT_EQ(Keeper::instance.get(), first.get());
    // dontDestroyOnLoad moved it to the scene that loads do not clear.
    EXPECT_EQ(first->gameObject()->scene(), &engine.scenes().persistent());
    EXPECT_EQ(findObjectsOfType<Keeper>().size(), 1u);
}

TEST_F(Lifetimes, LookupsByTagNameAndTypeSeeActiveObjectsOnly) {
    GameObject* a = engine.create("A");
    a->tag = "EnemyBody";
    GameObject* b = engine.create("B");
    b->tag = "EnemyBody";
    // B has the same tag but is inactive, so the searches by tag and by name below must pass over
    // it.
    b->setActive(false);
    GameObject* child = engine.create("Leaf", a);
    auto* parentCounter = a->addComponent<Counter>();
    EXPECT_EQ(GameObject::findGameObjectsWithTag("EnemyBody").size(), 1u);
    EXPECT_EQ(GameObject::find("B"), nullptr);
    EXPECT_EQ(GameObject::find("Leaf"), child);
    EXPECT_EQ(child->getComponentInParent<Counter>(), parentCounter);
    auto* own = child->addComponent<Counter>();
    EXPECT_EQ(child->getComponentInParent<Counter>(), own);  // self first
    EXPECT_EQ(a->getComponentInChildren<Counter>(), parentCounter);
    EXPECT_EQ(findObjectOfType<Counter>(), parentCounter);
    EXPECT_EQ(child->root(), a);
    EXPECT_EQ(a->child(0), child);
    // An index past the last child gives null and is not an error.
    EXPECT_EQ(a->child(1), nullptr);
}

// An engine kept in a static for the whole run (as the benchmarks keep their
// window) is destroyed at exit after the statics that came to life after it;
// its objects must still be able to leave cleanly then.
void keepAnEngineUntilExit() {
    static std::unique_ptr<Engine> kept;  // set up before any object exists
    // Replaces the empty pointer only now, so the pointer itself is older than whatever statics
    // the engine brings to life and is destroyed after them.
    kept = std::make_unique<Engine>();
    kept->create("Lives until exit")->addComponent<Counter>();
    // Runs the destructors of statics, which is where the kept engine is torn down.
    std::exit(0);
}

TEST(StaticLifetimes, EngineInAStaticTearsDownAtExit) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");  // a fresh process: no object made before the test
    // A crash during that teardown would end the child process with something other than code 0.
    EXPECT_EXIT(keepAnEngineUntilExit(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace hp
