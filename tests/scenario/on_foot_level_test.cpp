#include <cmath>
#include <string>

#include "meta_a_session.h"

namespace hp::scenario {
namespace {

constexpr float dt = 0.05f;
const std::string player = "/PlayerOnFoot";
const std::string holder = player + "/AimCameraRig/Pivot/CameraHolder";
const std::string controls = "/Canvas/HUD1/Controls/";

glm::vec3 vec(const Json& j) { return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()}; }
Json json(glm::vec3 v) { return Json::array({v.x, v.y, v.z}); }

// A mode-1 level played through the console as a player would: taps on the
// level select, the briefing and the HUD's controls, a finger dragging the
// aim. Only the soldiers are put where the aim points, as the bench of a
// shooting range would stand its targets.
struct OnFootLevel : MetaSession {
    Json time() { return run({{"op", "time"}}); }
    void frames(int n) { run({{"op", "frames"}, {"n", n}, {"dt", dt}}); }
    Json field(const char* component, const char* name, const std::string& path = "") {
        Json command{{"op", "get"}, {"component", component}, {"field", name}};
        if (!path.empty()) command["path"] = path;
        return run(command)["value"];
    }
    int remaining() { return field("GamePlayScript", "EnemiesRemainig").get<int>(); }
    glm::vec3 position(const std::string& path) { return vec(run({{"op", "object"}, {"path", path}})["position"]); }
    // The desktop keys that work the HUD's held controls: the right mouse button aims, Space fires.
    void press(const std::string& control, bool down) {
        run({{"op", "key"}, {"code", control == "Aim" ? 324 : ' '}, {"down", down}});
        frames(1);
    }
    // The aim ray: from the camera holder toward the point it looks at.
    std::pair<glm::vec3, glm::vec3> aimRay() {
        const glm::vec3 from = position(holder);
        return {from, glm::normalize(vec(field("StatesManager", "lookPosition")) - from)};
    }
    // Small drags of a finger, each left to settle, until the aim ray climbs or falls at `slope`.
    void aimAtSlope(float slope) {
        for (int drag = 0; drag < 80; ++drag) {
            const float error = aimRay().second.y - slope;
            if (std::abs(error) < 0.004f) return;
            const float dy = -std::copysign(std::min(3.0f, std::abs(error) * 40 + 0.2f), error);
            run({{"op", "touch"}, {"touches", {{{"id", 0}, {"x", 900}, {"y", 300}, {"dx", 0}, {"dy", dy},
                                                 {"phase", "moved"}}}}});
            frames(1);
            run({{"op", "touch"}, {"touches", Json::array()}});
            frames(6);
        }
    }
    std::string livingSoldier() {
        const Json bodies = run({{"op", "find"}, {"tag", "EnemyBody"}})["paths"];
        for (const Json& path : bodies) {
            const std::string p = path.get<std::string>();
            if (field("EnemyBehavior", "Health", p).get<float>() > 0) return p;
        }
        return "";
    }
    std::string headOf(const std::string& soldier) {
        const Json heads = run({{"op", "find"}, {"tag", "EnemyHead"}})["paths"];
        for (const Json& path : heads)
            if (path.get<std::string>().rfind(soldier + "/", 0) == 0) return path.get<std::string>();
        return "";
    }
    // Stands the soldier on the ground, facing the player, where the aim ray
    // passes through `part` of him (his head, or his chest 1.3 m up).
    void standInAim(const std::string& soldier, const std::string& part) {
        for (int round = 0; round < 3; ++round) {
            const auto [from, dir] = aimRay();
            const glm::vec3 root = position(soldier);
            const glm::vec3 offset = part.empty() ? glm::vec3(0, 1.3f, 0) : position(part) - root;
            const glm::vec3 onRay = from + dir * ((offset.y - from.y) / dir.y);
            const float yaw = glm::degrees(std::atan2(-dir.x, -dir.z));
            run({{"op", "object"}, {"path", soldier}, {"rotation", {0, yaw, 0}}});
            run({{"op", "object"}, {"path", soldier}, {"position", json({onRay.x - offset.x, 0, onRay.z - offset.z})}});
        }
    }
    // Holds fire on the soldier, kept in the aim, until the shot has done its work.
    template <class Done>
    void fireAt(const std::string& soldier, const std::string& part, Done done) {
        standInAim(soldier, part);
        frames(1);
        standInAim(soldier, part);
        press("Fire", true);
        for (int f = 0; f < 200 && !done(); ++f) {
            // The soldiers fire back, shaking the aim; that is other tests' business, so they hold pistols,
            // which never hurt.
            const Json enemies = run({{"op", "find"}, {"component", "EnemyBehavior"}})["paths"];
            for (const Json& enemy : enemies)
                run({{"op", "set"}, {"component", "EnemyBehavior"}, {"field", "weapons"}, {"path", enemy},
                     {"value", "Pistol"}});
            frames(1);
            standInAim(soldier, part);
            // A reload drops the aim: the thumb lifts and presses again, as a player's would.
            if (f % 10 == 9 && field("InputManager", "mouse2") == 0) {
                press("Aim", false);
                press("Aim", true);
            }
        }
        press("Fire", false);
    }
};

TEST(OnFootLevelScenario, FromTheLevelSelectThroughCoverAndAimToTheBulletCameraAndAPaidWin) {
    OnFootLevel game;
    game.load(2);
    game.frame();
    const int cashBefore = game.pref("cash");
    ASSERT_TRUE(game.click("/Canvas/Page1/Level1")["clicked"].get<bool>());
    game.seconds(0.5f);
    game.click("/Canvas/Start");
    for (int f = 0; f < 200 && game.time()["sceneIndex"] != 4; ++f) game.frame();
    ASSERT_EQ(game.time()["sceneIndex"], 4);
    game.frames(30);

    // To the right-hand hide point: a run, then a roll into cover there.
    ASSERT_TRUE(game.click(controls + "Right")["clicked"].get<bool>());
    EXPECT_FALSE(game.active("/Canvas/HUD1"));
    game.frames(60);
    EXPECT_TRUE(game.active("/Canvas/HUD1"));
    EXPECT_EQ(game.field("AnimationHandler", "HidePointsCount"), 2);
    EXPECT_LT(glm::distance(game.position(player), game.position("/HidePoints/Level1/HidePoint2")), 2.0f);

    // Rise from cover to aim; the soldiers stand about twelve metres out.
    constexpr float distance = 12;
    game.press("Aim", true);
    game.frames(10);

    // The first soldier by a head shot with the sniper rifle, the others by the rifle.
    bool headShot = false;
    const float limit = game.time()["time"].get<float>() + 120;
    while (game.remaining() > 1 && game.time()["time"].get<float>() < limit) {
        const std::string soldier = game.livingSoldier();
        if (soldier.empty()) {
            game.frames(10);  // the next one comes once the last body is gone
            continue;
        }
        const int before = game.remaining();
        if (!headShot) {
            game.press("Aim", false);
            game.click(controls + "SwitchWeapon");
            game.frames(30);
            game.press("Aim", true);
            game.frames(10);
            const std::string head = game.headOf(soldier);
            ASSERT_FALSE(head.empty());
            game.aimAtSlope((game.position(head).y - game.position(soldier).y - game.aimRay().first.y) / distance);
            game.fireAt(soldier, head, [&] { return game.remaining() < before; });
            headShot = game.field("GamePlayScript", "starHeadShot") == 1;
            game.press("Aim", false);
            game.click(controls + "SwitchWeapon");
            game.frames(30);
            game.press("Aim", true);
            game.frames(10);
            game.aimAtSlope((1.3f - game.aimRay().first.y) / distance);
        } else {
            game.fireAt(soldier, "", [&] { return game.remaining() < before; });
        }
    }
    ASSERT_TRUE(headShot);
    ASSERT_EQ(game.remaining(), 1);

    // The last soldier: the shot starts the bullet camera instead of killing.
    std::string last;
    for (int f = 0; f < 400 && (last = game.livingSoldier()).empty(); ++f) game.frames(2);
    ASSERT_FALSE(last.empty());
    game.fireAt(last, "", [&] { return !game.field("bulletRotation", "insctance").is_null(); });
    EXPECT_TRUE(game.field("HandleShooting", "finishSlowMo").get<bool>());
    game.frames(2);
    EXPECT_FLOAT_EQ(game.time()["timeScale"].get<float>(), 0.02f);
    const std::string camera = game.field("bulletRotation", "insctance").get<std::string>() + "/BulletCamera";
    EXPECT_TRUE(game.active(camera));
    game.press("Aim", false);

    // The fly-by ends in real time, the kill and then the completion follow on game time.
    for (int f = 0; f < 400 && !game.active("/Canvas/CompletePanel"); ++f) game.frames(2);
    ASSERT_TRUE(game.active("/Canvas/CompletePanel"));
    EXPECT_EQ(game.remaining(), 0) << "the last soldier counted once";
    const int stars = game.pref("star0");
    EXPECT_GE(stars, 2);  // finished, with a head shot
    EXPECT_EQ(game.pref("cash"), cashBefore + 200 * stars);
    EXPECT_GE(game.pref("levels"), 1);
}

}  // namespace
}  // namespace hp::scenario
