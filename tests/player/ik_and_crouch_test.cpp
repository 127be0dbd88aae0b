/*
 * Checks two things that follow the player's animation: the IK handler, which steers the look, the
 * weapon holder and the hands, and the state hook that resizes the capsule for crouching. The IK
 * tests write the aim record by hand, step the engine and read back both the handler's own values
 * and the pose passed to the animator. The crouch test enters animator states in a chosen order,
 * because a crouch hook works from the capsule the previous state left behind. It then reads and
 * changes the hooks through the console.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/animation/animator.h"
#include "platform/console.h"
#include "platform/engine.h"
#include "platform/physics/capsule_collider.h"
#include "player/IkHandler.h"
#include "player/StatesManager.h"

namespace hp {
namespace {

constexpr float step = 0.02f;

// The controller is set through the reflected field from JSON text, so a test can declare just the
// parameters, states and hooks it needs.
Animator* animate(GameObject* o, const std::string& controller) {
    auto* anim = o->addComponent<Animator>();
    typeOf<Animator>().findField("controller")->set(anim, Json::parse(controller), ReadContext{});
    return anim;
}

// The player faces +z with its right shoulder bone up on the right.
struct AimingPlayer {
    // Members are initialized in the order they are declared: the engine has to come before the
    // objects it creates, and the player before its shoulder and components.
    Engine engine;
    GameObject* player = engine.create("Player");
    GameObject* shoulder = engine.create("RightShoulder", player);
    StatesManager* states = player->addComponent<StatesManager>();
    Animator* anim = animate(player, R"({"parameters": [{"name": "LeftHandIKWeightOverride", "type": "float"}],
                                         "layers": [{"states": [{"name": "Aim", "loop": true}]}]})");
    IkHandler* ik = player->addComponent<IkHandler>();
    GameObject* holder = engine.create("WeaponHolder");
    GameObject* leftHand = engine.create("LeftHandTarget");

    AimingPlayer() {
        shoulder->transform().setLocalPosition({0.2f, 1.4f, 0});
        states->setEnabled(false);  // the tests write the record
        states->aiming = true;
        ik->weaponHolder = &holder->transform();
        ik->leftHandIKTarget = &leftHand->transform();
        leftHand->transform().setPosition({-0.1f, 1.2f, 0.4f});
    }
    // Adding a half rounds to the nearest frame, so that 0.1 s gives 5 frames even if the float
    // division lands just under 5.
    void seconds(float t) {
        for (int i = 0; i < static_cast<int>(t / step + 0.5f); ++i) engine.frame(step);
    }
};

TEST(IkHandler, TheLookWeightFollowsTheAimInFrontAndFadesBehindThePlayer) {
    struct Case {
        glm::vec3 look;
        float weight;
    };
    // The three look points are nearly straight ahead, straight behind, and to the right but
    // slightly behind, at about 93 degrees from forward. The last shows that the weight is already
    // gone just past the side.
    for (const Case c : {Case{{3, 1.5f, 20}, 1}, Case{{0, 1.5f, -20}, 0}, Case{{20, 1.5f, -1}, 0}}) {
        AimingPlayer p;
        p.states->lookPosition = c.look;
        // The target weight is compared exactly, but the look weight eases toward it, so 100
        // frames pass before it is compared within a tolerance.
        p.seconds(2);
        EXPECT_EQ(p.ik->targetWeight, c.weight) << c.look.x << " " << c.look.z;
        EXPECT_NEAR(p.ik->lookWeight, c.weight, 1e-3f) << c.look.x << " " << c.look.z;
        EXPECT_NEAR(p.anim->ikPose().lookAt.weight, c.weight, 1e-3f);
        EXPECT_FLOAT_EQ(p.anim->ikPose().lookAt.bodyWeight, 0.8f);
        EXPECT_EQ(p.anim->ikPose().lookAt.position, c.look);
    }
}

TEST(IkHandler, TheWeaponHolderSitsOnTheShoulderAndPointsAtTheTrailingAimHelper) {
    AimingPlayer p;
    p.states->lookPosition = {0, 1.4f, 20};
    // Five frames are enough to place the holder but too few for the helper to arrive, so the
    // pointing check runs while the helper and the look position still differ.
    p.seconds(0.1f);
    ASSERT_TRUE(p.ik->rightShoulder);
    EXPECT_NEAR(glm::distance(p.holder->transform().position(), p.shoulder->transform().position()), 0, 1e-5f);
    const glm::vec3 helper = p.ik->aimHelper->position();
    EXPECT_LT(helper.z, 20);  // still easing in
    const glm::vec3 toHelper = glm::normalize(helper - p.holder->transform().position());
    EXPECT_NEAR(glm::dot(p.holder->transform().forward(), toHelper), 1, 1e-4f);
    // Three more seconds let the helper close the rest of the distance to z = 20.
    p.seconds(3);
    EXPECT_NEAR(p.ik->aimHelper->position().z, 20, 1e-2f);
}

TEST(IkHandler, HandWeightsAreOneLessTheClipsCurveAndReachTheGoals) {
    AimingPlayer p;
    // The clip's curve is stood in for by setting the parameter directly: 1 - 0.25 gives 0.75, and
    // the one parameter moves the weights of both hands.
    p.anim->setFloat("LeftHandIKWeightOverride", 0.25f);
    p.seconds(0.1f);
    EXPECT_FLOAT_EQ(p.ik->leftHandIKweight, 0.75f);
    EXPECT_FLOAT_EQ(p.ik->rightHandIKweight, 0.75f);
    const IKGoalState& left = p.anim->ikPose().goal(AvatarIKGoal::LeftHand);
    EXPECT_FLOAT_EQ(left.positionWeight, 0.75f);
    EXPECT_FLOAT_EQ(left.rotationWeight, 0.75f);
    EXPECT_EQ(left.position, p.leftHand->transform().position());
    // No right-hand target: that goal is left alone.
    EXPECT_EQ(p.anim->ikPose().goal(AvatarIKGoal::RightHand).positionWeight, 0);
}

TEST(CrouchColliderAnim, EachCrouchShrinksWhatItFindsAndStandingRestoresTheFullCapsule) {
    Engine engine;
    GameObject* player = engine.create("Player");
    auto* capsule = player->addComponent<CapsuleCollider>();
    capsule->height = 1.8f;
    capsule->center = {0.1f, 0.9f, 0.2f};
    // The two hooks differ just in this flag: false shrinks the capsule on entry, true restores
    // it.
    const std::string crouch = R"({"type": "CrouchColliderAnim", "fields": {"isColliderNormal": false}})";
    const std::string stand = R"({"type": "CrouchColliderAnim", "fields": {"isColliderNormal": true}})";
    Animator* anim = animate(player, R"({"layers": [{"default": "Idle", "states": [{"name": "Idle", "loop": true},
        {"name": "Crouch", "loop": true, "hooks": [)" + crouch + R"(]},
        {"name": "CrouchWalk", "loop": true, "hooks": [)" + crouch + R"(]},
        {"name": "Stand", "loop": true, "hooks": [)" + stand + R"(]}]}]})");
    // Playing a state is not enough by itself; the frame after it lets the state's entry hook run
    // before the capsule is read.
    const auto enter = [&](const char* state) {
        anim->play(state);
        engine.frame(step);
    };
    enter("Crouch");
    // A crouch divides the height and the centre's y by 1.5: 1.8 becomes 1.2 and 0.9 becomes 0.6.
    // The centre's x and z stay as they were.
    EXPECT_NEAR(capsule->height, 1.2f, 1e-5f);
    EXPECT_EQ(capsule->center, glm::vec3(0.1f, 0.6f, 0.2f));
    enter("CrouchWalk");
    // The second crouch starts from the shrunken capsule, so 1.2 / 1.5 gives 0.8, which is 1.8 /
    // 2.25.
    EXPECT_NEAR(capsule->height, 1.8f / 2.25f, 1e-5f);
    enter("Stand");
    // Standing sets fixed numbers and does not undo the divisions: the height becomes 1.55, not
    // the 1.8 set above, and the centre sits at half of it with x and z at zero.
    EXPECT_FLOAT_EQ(capsule->height, 1.55f);
    EXPECT_EQ(capsule->center, glm::vec3(0, 0.775f, 0));

    // Each state has its own hook, with what it last found, and the console reaches it.
    Console console(engine, step);
    // Without a value the command reads the field; with one it writes it, and the reply carries
    // the value now held.
    const auto hook = [&](const char* state, const char* field, const Json& value = nullptr) {
        Json command{{"op", "hook"}, {"path", "/Player"}, {"state", state}, {"type", "CrouchColliderAnim"},
                     {"field", field}};
        if (!value.is_null()) command["value"] = value;
        return Json::parse(console.handleLine(command.dump()));
    };
    // The hooks hold the height they found on entry: 1.8 for the first crouch, 1.2 for the one
    // that followed it.
    EXPECT_NEAR(hook("Crouch", "CapsuleColliderHeight")["value"].get<float>(), 1.8f, 1e-5f);
    EXPECT_NEAR(hook("CrouchWalk", "CapsuleColliderHeight")["value"].get<float>(), 1.2f, 1e-5f);
    EXPECT_FLOAT_EQ(hook("CrouchWalk", "CapsuleCollider_Y_Positon")["value"].get<float>(), 0.6f);
    // With its flag turned on, the crouch state's hook restores the standing height on the next
    // entry, which shows that the write reached the live hook.
    EXPECT_EQ(hook("Crouch", "isColliderNormal", true)["value"], true);
    enter("Crouch");
    EXPECT_FLOAT_EQ(capsule->height, 1.55f);
    // Both failures are answered with ok set to false: the idle state has no hook, and the hook
    // has no field called height.
    EXPECT_EQ(hook("Idle", "isColliderNormal")["ok"], false);
    EXPECT_EQ(hook("Crouch", "height")["ok"], false);
}

}  // namespace
}  // namespace hp
