/*
 * Runs animator state hooks and checks their effect on animators, soldiers and the level
 * controller. Most tests put a hook into a small JSON controller and let engine frames enter,
 * update and leave its state. The grenade tests call the hook's enter and exit methods directly,
 * so that hundreds of entries need no frames. Firing flag, game mode and random seed are shared by
 * the whole process, so the fixture sets them before each test.
 */
#include <gtest/gtest.h>

#include <string>

#include "level/EnemyBehavior.h"
#include "level/GamePlayScript.h"
#include "level/GrenadeLauncher.h"
#include "level/Level_Selection.h"
#include "platform/animation/animator.h"
#include "platform/engine.h"
#include "platform/random.h"

namespace hp {
namespace {

// A controller with one looping state that carries `hook`, and the parameters the hooks touch.
std::string controllerWith(const std::string& hook) {
    // The hook text is pasted unquoted into a JSON array. Callers therefore pass a quoted name, an
    // object with type and fields, or an empty string, which leaves the array empty and the state
    // without hooks.
    return R"({"parameters": [{"name": "shock", "type": "trigger"}, {"name": "ThrowGrenade", "type": "trigger"},
                              {"name": "IsVictory", "type": "bool"}, {"name": "isHiding", "type": "bool"},
                              {"name": "isMuzzle", "type": "bool"}],
               "layers": [{"states": [{"name": "Held", "length": 1, "loop": true, "hooks": [)" +
           hook + "]}]}]}";
}

struct Hooks : ::testing::Test {
    Engine engine;

    // Tests below set IsPlayerFiring to true and currentMode to 2, and these statics outlive the
    // test that changed them. The fixed seed makes the grenade draws repeat from run to run.
    Hooks() {
        EnemyBehavior::IsPlayerFiring = false;
        Level_Selection::currentMode = 1;
        Random::initState(7);
    }
    // The controller is set through the reflected field, which takes the parsed JSON. This happens
    // before any frame runs the new animator.
    Animator* animated(const std::string& name, const std::string& hook, GameObject* parent = nullptr) {
        auto* a = engine.create(name, parent)->addComponent<Animator>();
        typeOf<Animator>().findField("controller")->set(a, Json::parse(controllerWith(hook)), ReadContext{});
        return a;
    }
    void frames(int n) {
        for (int f = 0; f < n; ++f) engine.frame(1.0f / 60);
    }
    int tagged(const std::string& tag) const { return static_cast<int>(GameObject::findGameObjectsWithTag(tag).size()); }
};

TEST_F(Hooks, CiviliansTakeFrightOnEveryFrameOnceThePlayerHasFired) {
    Animator* civilian = animated("Civilian", R"("Humanscare")");
    for (int f = 0; f < 5; ++f) {
        frames(1);
        EXPECT_FALSE(civilian->getBool("shock")) << "frame " << f;
    }
    EnemyBehavior::IsPlayerFiring = true;
    for (int f = 0; f < 5; ++f) {
        frames(1);
        EXPECT_TRUE(civilian->getBool("shock")) << "frame " << f;
        // Clearing the trigger after each check means the next frame must set it again. A hook
        // that acted only on entering the state would fail on the second pass.
        civilian->resetTrigger("shock");
    }
}

TEST_F(Hooks, TheSightLineShowsWhileItsStateRunsAndTheFiringWindowClosesAfter) {
    GameObject* soldierObject = engine.create("Soldier");
    auto* soldier = soldierObject->addComponent<EnemyBehavior>();
    Animator* muzzle = animated("Muzzle", "", soldierObject);
    engine.create("Flash", muzzle->gameObject());
    GameObject* line = engine.create("SightLine", muzzle->gameObject());
    line->setActive(false);
    // The soldier reaches the flash and the sight line through this object, whose children are
    // Flash first and SightLine second.
    soldier->muzzleFlash = muzzle->gameObject();
    auto* controller = soldierObject->addComponent<Animator>();
    // Aim is listed first and is the starting state. There are no transitions, so the state
    // changes only when the test calls play.
    typeOf<Animator>().findField("controller")->set(controller, Json::parse(R"({"layers": [{"states": [
        {"name": "Aim", "length": 1, "loop": true, "hooks": ["Laser"]}, {"name": "Idle", "loop": true}]}]})"),
                                                    ReadContext{});
    frames(2);
    EXPECT_TRUE(line->activeSelf());
    // Both flags are raised by hand while Aim still runs, so finding them cleared later shows that
    // leaving the state did it.
    soldier->isFiringAtTheMoment = true;
    muzzle->setBool("isMuzzle", true);
    controller->play("Idle");
    frames(2);
    EXPECT_FALSE(line->activeSelf());
    EXPECT_FALSE(soldier->isFiringAtTheMoment);
    EXPECT_FALSE(muzzle->getBool("isMuzzle"));
}

TEST_F(Hooks, TheKillBannerStateMarksTheVictory) {
    Animator* banner = animated("Banner", R"("ShotsSprite")");
    frames(1);
    EXPECT_TRUE(banner->getBool("IsVictory"));
}

TEST_F(Hooks, TheFailurePanelStateFailsTheLevelTwoSecondsLater) {
    GameObject* holder = engine.create("GamePlay");
    holder->setActive(false);  // the controller's own start is not under test here
    // The static instance is assigned by hand here, because the hook has to find a controller
    // while its holder is inactive.
    GamePlayScript::instance = holder->addComponent<GamePlayScript>();
    animated("Player", R"({"type": "Panelsmanager", "fields": {"isComplete": true}})");
    frames(1);
    // Checks that the call is pending; the delay itself is not waited out.
    EXPECT_TRUE(GamePlayScript::instance->isInvoking("Levelfail"));
    // The static reference would otherwise outlive this test's engine and its objects.
    GamePlayScript::instance.reset();
}

// A grenade marker to copy, and a player standing at a known place.
struct Grenades : Hooks {
    // The base fixture is constructed before these members, so the engine already exists when they
    // create objects in it.
    GameObject* marker = engine.create("GrenadeMarker");
    Animator* player = animated("Player", "");
    Animator* thrower = animated("Soldier", "");
    GrenadeLauncher hook;

    Grenades() {
        marker->tag = "grenade";
        player->gameObject()->tag = "Player";
        player->transform()->setPosition({3, 1, -2});
        hook.ExplosiveGenerator = marker;
    }
    // Enters the throwing state n times; answers how many grenades landed.
    int enterTimes(int n) {
        for (int k = 0; k < n; ++k) hook.onStateEnter(*thrower, AnimatorStateInfo{}, 0);
        // The marker carries the same tag as its copies, so it is taken off the count.
        return tagged("grenade") - 1;
    }
};

TEST_F(Grenades, OnFootNoGrenadeFliesAtAPlayerInTheOpenWhateverTheDraw) {
    player->setBool("isHiding", false);
    // With a one in five chance, 200 entries without a throw would be all but impossible, so a
    // zero here shows that the hiding check decides and not the draw.
    EXPECT_EQ(enterTimes(200), 0);
    EXPECT_FALSE(thrower->getBool("ThrowGrenade"));
}

TEST_F(Grenades, AboutOneEntryInFiveThrowsAtTheHidingPlayer) {
    player->setBool("isHiding", true);
    int throws = 0;
    for (int k = 0; k < 500; ++k) {
        const int before = tagged("grenade");
        hook.onStateEnter(*thrower, AnimatorStateInfo{}, 0);
        const bool thrown = tagged("grenade") > before;
        // The hook keeps its last draw in i, and 3 is the one value that throws.
        EXPECT_EQ(thrown, hook.i == 3);
        throws += thrown;
    }
    // A fifth of 500 is 100. The standard deviation is about 9, so a margin of 30 leaves more than
    // three of them on either side.
    EXPECT_NEAR(throws, 100, 30);
    EXPECT_TRUE(thrower->getBool("ThrowGrenade"));
}

TEST_F(Grenades, InTheVehicleTheGrenadeLandsHalfAMetreBelowThePlayer) {
    // isHiding is not set in this test, so the throw must come from mode 2. The loop below ends at
    // the first throw, when the count is no longer just the marker.
    Level_Selection::currentMode = 2;
    while (tagged("grenade") == 1) hook.onStateEnter(*thrower, AnimatorStateInfo{}, 0);
    for (GameObject* g : GameObject::findGameObjectsWithTag("grenade")) {
        if (g == marker) continue;
        const glm::vec3 at = g->transform().position();
        EXPECT_FLOAT_EQ(at.x, 3);
        // The player stands at y = 1, and half a metre lower is 0.5.
        EXPECT_FLOAT_EQ(at.y, 0.5f);
        EXPECT_FLOAT_EQ(at.z, -2);
    }
}

TEST_F(Grenades, LeavingTheThrowClosesTheSoldiersFiringWindow) {
    auto* soldier = thrower->gameObject()->addComponent<EnemyBehavior>();
    soldier->isFiringAtTheMoment = true;
    // Exit is called with no enter before it, so clearing the flag must not depend on a grenade
    // having been thrown.
    hook.onStateExit(*thrower, AnimatorStateInfo{}, 0);
    EXPECT_FALSE(soldier->isFiringAtTheMoment);
}

}  // namespace
}  // namespace hp
