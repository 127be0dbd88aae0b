/*
 * Steps the on-foot cover moves through a small scene built around level 2's three hide points.
 * Building the scene runs one frame, which already starts a move to the middle point, so a test
 * that wants a settled player first lets 1.1 s pass. Button presses then pick a neighbouring
 * point, and the move ends either when its own second is up or when a hide point's volume is
 * entered, which the tests do by calling onTriggerEnter directly. Hiding goes with the HUD on,
 * moving with the HUD off.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level/GamePlayScript.h"
#include "level/Level_Selection.h"
#include "platform/animation/animator.h"
#include "platform/engine.h"
#include "platform/game_math.h"
#include "platform/log.h"
#include "platform/physics/box_collider.h"
#include "player/AnimationHandler.h"
#include "player/InputManager.h"

namespace hp {
namespace {

constexpr float step = 0.02f;

// The tests read isHiding, StartRunning and roll back from the animator, so all three have to be
// declared here.
const char* coverController = R"({"parameters": [{"name": "isHiding", "type": "bool"},
    {"name": "StartRunning", "type": "trigger"}, {"name": "roll", "type": "trigger"}],
    "layers": [{"states": [{"name": "Cover", "loop": true}]}]})";

// A player between three hide points at x = -6, 0 and 6, ten metres ahead;
// level 2's points, so the first tick must pick the level's own child.
struct CoverScene {
    Engine engine;
    GameObject* hud = engine.create("HUD1");
    GameObject* player = engine.create("Player");
    AnimationHandler* cover = nullptr;
    Animator* anim = nullptr;
    InputManager* input = nullptr;
    // Ends up as the collider of the last point built, level 2's at x = 6. That is index 2 in
    // HidePoints, one press right of the middle, and the arrival tests rely on it.
    BoxCollider* hidePointVolume = nullptr;

    CoverScene() {
        Level_Selection::currentLevel = 2;
        Level_Selection::currentMode = 1;
        GameObject* controller = engine.create("GamePlay");
        controller->setActive(false);
        GamePlayScript::instance = controller->addComponent<GamePlayScript>();
        GamePlayScript::instance->HUD[0] = hud;
        GameObject* parent = engine.create("HidePoints");
        for (int level = 1; level <= 2; ++level) {
            GameObject* group = engine.create("Level" + std::to_string(level), parent);
            // Both groups start switched off, so an active one shows that the handler switched it
            // on. Level 1's points lie at z = -50, behind the player, so the wrong group would
            // also give the wrong heading.
            group->setActive(false);
            for (float x : {-6.0f, 0.0f, 6.0f}) {
                GameObject* point = engine.create("HidePoint", group);
                point->tag = "HidePoint";
                point->transform().setLocalPosition({x, 0, level == 2 ? 10.0f : -50.0f});
                hidePointVolume = point->addComponent<BoxCollider>();
                hidePointVolume->isTrigger = true;
            }
        }
        anim = player->addComponent<Animator>();
        typeOf<Animator>().findField("controller")->set(anim, Json::parse(coverController), ReadContext{});
        input = player->addComponent<InputManager>();
        input->setEnabled(false);  // only its aim release is wanted here
        cover = player->addComponent<AnimationHandler>();
        cover->hidePointsParent = parent;
        cover->RotationSpeed = 5;
        engine.frame(step);
    }
    // The instance is shared by the whole program, so it is cleared while this scene's engine
    // still exists.
    ~CoverScene() { GamePlayScript::instance.reset(); }

    // Rounds to whole frames, because t / step may land just under an integer: 0.9 s gives 45
    // frames and 1.1 s gives 55.
    void seconds(float t) {
        for (int i = 0; i < static_cast<int>(t / step + 0.5f); ++i) engine.frame(step);
    }
    float yaw() const { return player->transform().eulerAngles().y; }
    std::vector<std::string> logSince(std::uint64_t before) const {
        std::vector<std::string> texts;
        for (const Log::Line& line : processLog().since(before)) texts.push_back(line.text);
        return texts;
    }
};

TEST(AnimationHandler, TheFirstTickTakesTheLevelsHidePointsAndHeadsForTheMiddleOneForASecond) {
    CoverScene scene;
    ASSERT_EQ(scene.cover->HidePoints.size(), 3u);
    EXPECT_TRUE(scene.cover->hidePointsParent->child(1)->activeSelf());
    EXPECT_FALSE(scene.cover->hidePointsParent->child(0)->activeSelf());
    EXPECT_FLOAT_EQ(scene.cover->HidePoints[2]->position().x, 6);
    EXPECT_EQ(scene.cover->HidePointsCount, 1);
    EXPECT_FALSE(AnimationHandler::isHiding);
    scene.seconds(0.9f);
    EXPECT_FALSE(AnimationHandler::isHiding);
    scene.seconds(0.2f);
    EXPECT_TRUE(AnimationHandler::isHiding);
}

TEST(AnimationHandler, MovesStopAtTheEndsAndEveryPressLogsTheIndex) {
    struct Case {
        std::vector<std::string> presses;
        int index;
        std::vector<std::string> logged;
        bool running;  // a move was started
    };
    // The index starts at 1 and is held within 0 to 2. Right twice gives 2 and then 2 again, and
    // the second press still logs. "up" is neither direction, so it logs the unchanged 1 and
    // starts no move.
    for (const Case& c : {Case{{"right", "right"}, 2, {"2", "2"}, true}, Case{{"left", "left"}, 0, {"0", "0"}, true},
                          Case{{"up"}, 1, {"1"}, false}}) {
        CoverScene scene;
        scene.seconds(1.1f);  // settled
        const auto before = processLog().lastNumber();
        for (const std::string& press : c.presses) scene.cover->ButtonAssignment(press);
        EXPECT_EQ(scene.cover->HidePointsCount, c.index);
        EXPECT_EQ(scene.logSince(before), c.logged);
        EXPECT_EQ(AnimationHandler::isHiding, !c.running);
        EXPECT_EQ(scene.hud->activeSelf(), !c.running);
        EXPECT_EQ(scene.anim->getBool("StartRunning"), c.running);
    }
}

TEST(AnimationHandler, AMoveEndsTheAimTurnsTowardTheTargetAndSettlesAfterItsOwnSecond) {
    CoverScene scene;
    scene.seconds(1.1f);
    scene.input->mouse2 = 1;
    const float settledYaw = scene.yaw();
    scene.cover->ButtonAssignment("right");
    EXPECT_EQ(scene.input->mouse2, 0);
    EXPECT_FALSE(scene.anim->getBool("isHiding"));
    scene.seconds(0.5f);
    const float turned = scene.yaw();
    EXPECT_GT(deltaAngle(settledYaw, turned), 5.0f);  // toward x = 6: to the right
    // A second press half a second later: the first move's Hiding still comes at its own second.
    scene.cover->ButtonAssignment("left");
    // Now about 0.95 s after the first press but only 0.45 s after the second. Hiding has to
    // appear within the next 0.1 s; counted from the second press it would come at 1.5 s.
    scene.seconds(0.45f);
    EXPECT_FALSE(AnimationHandler::isHiding);
    scene.seconds(0.1f);
    EXPECT_TRUE(AnimationHandler::isHiding);
    const float stopped = scene.yaw();
    scene.seconds(0.5f);
    EXPECT_FLOAT_EQ(scene.yaw(), stopped);
}

TEST(AnimationHandler, TwoQuickRightPressesFromTheLeftEndAtTheFirstHidePointReached) {
    CoverScene scene;
    scene.seconds(1.1f);
    scene.cover->ButtonAssignment("left");
    scene.seconds(1.1f);
    // A yaw of 70 and a roll of 3 degrees give the arrival something to correct, which the upright
    // and forward checks below depend on.
    scene.player->transform().setEulerAngles({0, 70, 3});
    scene.cover->ButtonAssignment("right");
    scene.cover->ButtonAssignment("right");
    EXPECT_EQ(scene.cover->HidePointsCount, 2);
    EXPECT_FALSE(scene.hud->activeSelf());
    // No frame has run since the presses, so the move's second can't be up and hiding here comes
    // from the arrival.
    scene.cover->onTriggerEnter(*scene.hidePointVolume);
    EXPECT_TRUE(AnimationHandler::isHiding);
    EXPECT_TRUE(scene.anim->getBool("isHiding"));
    EXPECT_TRUE(scene.anim->getBool("roll"));
    EXPECT_TRUE(scene.hud->activeSelf());
    EXPECT_EQ(scene.cover->HidePointsCount, 2);
    // Upright, and facing the fight ahead within a degree.
    const glm::vec3 forward = scene.player->transform().forward();
    EXPECT_NEAR(forward.y, 0, 0.02f);
    EXPECT_GT(forward.z, 0.999f);
}

TEST(AnimationHandler, AHidePointIsReachedOnceUntilAMoveHeadsBackToIt) {
    CoverScene scene;
    scene.seconds(1.1f);
    scene.cover->ButtonAssignment("right");
    scene.cover->onTriggerEnter(*scene.hidePointVolume);
    const auto rolledAgain = [&] {
        // Clears the trigger left by the earlier arrival, so the result tells only whether this
        // entry set it.
        scene.anim->resetTrigger("roll");
        scene.cover->onTriggerEnter(*scene.hidePointVolume);
        return scene.anim->getBool("roll");
    };
    EXPECT_FALSE(rolledAgain()) << "the body's second collider";
    scene.cover->ButtonAssignment("left");
    EXPECT_FALSE(rolledAgain()) << "leaving through its volume";
    EXPECT_FALSE(AnimationHandler::isHiding);
    // The index has gone from 2 to 1 and back to 2, so this volume is the move's target once more.
    scene.cover->ButtonAssignment("right");
    EXPECT_TRUE(rolledAgain()) << "back to it";
    EXPECT_TRUE(AnimationHandler::isHiding);
}

TEST(AnimationHandler, OnlyHidePointVolumesEndAMove) {
    CoverScene scene;
    scene.seconds(1.1f);
    scene.cover->ButtonAssignment("right");
    GameObject* crate = scene.engine.create("Crate");
    // A box collider like the hide points' own but without their tag, so the move has to go on.
    auto* box = crate->addComponent<BoxCollider>();
    scene.cover->onTriggerEnter(*box);
    EXPECT_FALSE(AnimationHandler::isHiding);
    EXPECT_FALSE(scene.hud->activeSelf());
}

}  // namespace
}  // namespace hp
