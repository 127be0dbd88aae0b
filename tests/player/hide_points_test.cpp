/*
 * Plays the on-foot levels listed in levels.json and checks their hide points with raycasts
 * against the scenery. A level gets a fresh session, and its group of points is found in the
 * loaded scene by the level number. A ray at chest height has to hit cover close ahead, and one
 * from the standing eyes has to pass over it. The positions gathered on the way then serve the
 * checks on left-to-right order and on the runs between neighbours.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/scene_path.h"
#include "scenario/level_session.h"

namespace hp {
namespace {

constexpr float crouchedHeight = 0.8f;  // the hidden body's chest
constexpr float standingEyes = 1.6f;
constexpr float coverReach = 3;
constexpr int playerLayer = 8;
// Clears bit 8 from the default layers, so that a ray cast from where the player may stand does
// not hit the player's own collider.
constexpr int sceneryMask = Physics::defaultRaycastLayers & ~(1 << playerLayer);

std::vector<int> onFootLevels() {
    std::ifstream file(std::string(HP_ASSET_DIR) + "/levels.json");
    const Json table = Json::parse(file)["levels"];
    std::vector<int> levels;
    // Level numbers start at 1, so the entry at index 0 becomes level 1, the number used to start
    // it and in its scene path.
    for (std::size_t i = 0; i < table.size(); ++i)
        if (table[i]["mode"] == 1) levels.push_back(static_cast<int>(i) + 1);
    return levels;
}

// Every on-foot level: cover hides the crouching player at each hide point,
// the standing player sees over it, and the runs between neighbours are clear.
TEST(HidePoints, EachOnFootLevelHasThreeCoveredPointsWithClearRunsBetweenThem) {
    const std::vector<int> levels = onFootLevels();
    // With an empty list the loop below would pass without checking anything.
    ASSERT_FALSE(levels.empty());
    for (int level : levels) {
        scenario::LevelSession game;
        game.play(level, 1);
        GameObject* group = ScenePath::findAbsolute(game.engine.scenes().loaded(),
                                                    "/HidePoints/Level" + std::to_string(level));
        ASSERT_TRUE(group && group->activeInHierarchy()) << "level " << level;
        ASSERT_EQ(group->childCount(), 3) << "level " << level;
        // No frame runs between here and the raycasts, so the colliders are brought in line with
        // their transforms by hand.
        Physics::syncTransforms();
        std::vector<glm::vec3> points;
        for (int i = 0; i < 3; ++i) {
            GameObject* point = group->child(i);
            EXPECT_EQ(point->tag, "HidePoint");
            const glm::vec3 p = point->transform().position();
            points.push_back(p);
            RaycastHit hit;
            // A miss has to end the test here, because the next check reads the collider that was
            // hit.
            ASSERT_TRUE(Physics::raycast(p + glm::vec3(0, crouchedHeight, 0), {0, 0, 1}, hit, coverReach, sceneryMask))
                << "level " << level << ", hide point " << i << " has no cover ahead";
            EXPECT_TRUE(hit.collider->gameObject()->compareTag("obstacle") ||
                        hit.collider->gameObject()->compareTag("Container"));
            // The ray dips 0.02 per unit forward: from 1.6 it is at about 1.54 after 3 units and
            // 1.44 after 8.
            EXPECT_FALSE(Physics::raycast(p + glm::vec3(0, standingEyes, 0), {0, -0.02f, 1}, hit, 8, sceneryMask))
                << "level " << level << ", hide point " << i << ": the standing player sees "
                << hit.collider->gameObject()->path();
        }
        // The middle point lies exactly on the origin with the others more than 4 units to its
        // sides, so list neighbours are also neighbours on the ground.
        EXPECT_EQ(points[1], glm::vec3(0));
        EXPECT_LT(points[0].x, -4);
        EXPECT_GT(points[2].x, 4);
        for (int i = 0; i < 2; ++i) {
            const glm::vec3 from = points[i] + glm::vec3(0, 1, 0);
            const glm::vec3 to = points[i + 1] + glm::vec3(0, 1, 0);
            RaycastHit hit;
            // The length limit stops the ray at the next point, so scenery beyond it does not
            // count as a block.
            EXPECT_FALSE(Physics::raycast(from, to - from, hit, glm::distance(from, to), sceneryMask))
                << "level " << level << ": the run " << i << "-" << i + 1 << " is blocked by "
                << hit.collider->gameObject()->path();
        }
    }
}

}  // namespace
}  // namespace hp
