/*
 * Checks how a PathFollower moves along the waypoints of a PathManager: ends and loop types, the
 * way to the start, pausing, turning, and paths that are found by name, vanish or have no points.
 * The fixture builds paths from child objects and followers of speed 4, and frames of 0.25 s then
 * make distances whole units. PathRegistry links names to enabled paths, and a last test sets the
 * same fields from a scene file.
 */
#include <initializer_list>
#include <string>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/paths/path_follower.h"
#include "platform/paths/path_manager.h"
#include "platform/paths/path_registry.h"
#include "support/temp_assets.h"

namespace hp {
namespace {

// The tolerance covers the rounding of several small moves; on failure the message gives the
// actual position.
void expectAt(const PathFollower& f, glm::vec3 where) {
    const glm::vec3 at = f.transform()->position();
    EXPECT_LT(glm::length(at - where), 1e-4f) << "at (" << at.x << ", " << at.y << ", " << at.z << ")";
}

// Frames of a quarter second at speed 4 move a follower one unit each.
struct Paths : ::testing::Test {
    Engine engine;

    // Each point becomes a child object, and the order of the children is the order of the
    // waypoints. An empty list makes a path without waypoints.
    PathManager* makePath(const std::string& name, std::initializer_list<glm::vec3> points) {
        GameObject* object = engine.create(name);
        for (glm::vec3 p : points) engine.create("Waypoint", object)->transform().setPosition(p);
        return object->addComponent<PathManager>();
    }
    PathFollower* makeFollower(glm::vec3 at = glm::vec3(0)) {
        GameObject* walker = engine.create("Walker");
        walker->transform().setPosition(at);
        auto* f = walker->addComponent<PathFollower>();
        f->speed = 4;
        return f;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame(0.25f);
    }
};

// A(0,0,0) -> B(2,0,0) -> C(2,0,2): two units per leg, C back to A is 2.83.
struct LoopCase {
    PathLoopType loop;
    int frames;
    glm::vec3 position;
    int pointIndex;
    bool moving;
};

class PathLoops : public Paths, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(PathLoops, EndOfPathFollowsLoopType) {
    const LoopCase& c = GetParam();
    PathFollower* f = makeFollower();
    f->loopType = c.loop;
    // Setting the path puts the follower on A at once and heads it for B, so frame n ends n units
    // along the route.
    f->setPath(makePath("Patrol", {{0, 0, 0}, {2, 0, 0}, {2, 0, 2}}));
    frames(c.frames);
    expectAt(*f, c.position);
    EXPECT_EQ(f->currentPointIndex(), c.pointIndex);
    EXPECT_EQ(f->isMoving(), c.moving);
}

// Loop, 6 frames: 4 units reach C, and 2 more along the diagonal take 2 / 1.41421 off x and z.
// Loop, 7 frames: 3 - 2.82843 leaves 0.17157 past A. Ping-pong, 9 frames: out and back is 8 units,
// so the ninth is the first step of a new round towards B.
INSTANTIATE_TEST_SUITE_P(
    LoopTypes, PathLoops,
    ::testing::Values(LoopCase{PathLoopType::none, 3, {2, 0, 1}, 2, true},   // the corner carries the leftover on
                      LoopCase{PathLoopType::none, 4, {2, 0, 2}, 2, false},  // exactly on the last waypoint
                      LoopCase{PathLoopType::none, 9, {2, 0, 2}, 2, false},
                      LoopCase{PathLoopType::loop, 6, {2 - 1.41421f, 0, 2 - 1.41421f}, 0, true},
                      LoopCase{PathLoopType::loop, 7, {0.17157f, 0, 0}, 1, true},  // wrapped past A
                      LoopCase{PathLoopType::pingPong, 5, {2, 0, 1}, 1, true},
                      LoopCase{PathLoopType::pingPong, 7, {1, 0, 0}, 0, true},
                      LoopCase{PathLoopType::pingPong, 9, {1, 0, 0}, 1, true}));  // turned again at A

TEST_F(Paths, MoveToPathTravelsToTheFirstWaypointInsteadOfJumping) {
    PathManager* route = makePath("Run", {{0, 0, 0}, {2, 0, 0}});
    PathFollower* walker = makeFollower({0, 0, -2.5f});
    walker->moveToPath = true;
    walker->setPath(route);
    PathFollower* jumper = makeFollower({0, 0, -2.5f});
    jumper->setPath(route);
    // The jump happens inside setPath, before any frame, and the next target is already waypoint
    // 1.
    expectAt(*jumper, {0, 0, 0});
    EXPECT_EQ(jumper->currentPointIndex(), 1);

    // The walker is 2.5 units from the start. One frame leaves 1.5 to go with waypoint 0 still the
    // target; three frames make 3 units, half a unit of them on the path.
    frames(1);
    expectAt(*walker, {0, 0, -1.5f});
    EXPECT_EQ(walker->currentPointIndex(), 0);
    frames(2);  // the half unit left at the start goes on along the path
    expectAt(*walker, {0.5f, 0, 0});
    EXPECT_EQ(walker->currentPointIndex(), 1);
}

TEST_F(Paths, FollowerHaltsAtTimeScaleZeroAndAfterStop) {
    PathFollower* f = makeFollower();
    f->loopType = PathLoopType::loop;
    f->setPath(makePath("Patrol", {{0, 0, 0}, {10, 0, 0}}));
    frames(1);
    Time::setTimeScale(0);
    frames(5);
    expectAt(*f, {1, 0, 0});
    // A time scale of 0 only pauses: the follower still counts as moving and goes on when time
    // does, whereas stop() ends the move.
    EXPECT_TRUE(f->isMoving());

    Time::setTimeScale(1);
    frames(1);
    f->stop();
    frames(5);
    expectAt(*f, {2, 0, 0});
    EXPECT_FALSE(f->isMoving());
}

TEST_F(Paths, LoopOverCoincidentWaypointsStaysPut) {
    PathFollower* f = makeFollower();
    f->loopType = PathLoopType::loop;
    // This loop has no length, so passing waypoints never uses up a frame's distance. A follower
    // that kept going until the distance was spent would never return from the frame.
    f->setPath(makePath("Knot", {{3, 0, 0}, {3, 0, 0}}));
    frames(2);
    expectAt(*f, {3, 0, 0});
    EXPECT_TRUE(f->isMoving());
}

TEST_F(Paths, OnlyOrientToPathFacesEachLeg) {
    PathManager* route = makePath("Patrol", {{0, 0, 0}, {2, 0, 0}, {2, 0, 2}});
    PathFollower* turner = makeFollower();
    turner->orientToPath = true;
    turner->setPath(route);
    PathFollower* strafer = makeFollower();
    strafer->setPath(route);
    frames(1);
    EXPECT_LT(glm::length(turner->transform()->forward() - glm::vec3(1, 0, 0)), 1e-4f);
    // Without orientToPath the rotation is left exactly as it was, hence the comparison without
    // tolerance.
    EXPECT_EQ(strafer->transform()->rotation(), glm::quat(1, 0, 0, 0));
    // Three units in all: two along +x and one into the second leg, so the turner now faces +z.
    frames(2);
    EXPECT_LT(glm::length(turner->transform()->forward() - glm::vec3(0, 0, 1)), 1e-4f);
}

TEST_F(Paths, RegistryFindsEnabledPathsByNameOnly) {
    PathManager* north = makePath("North", {{0, 0, 0}});
    PathManager* south = makePath("South", {{0, 0, 0}});
    PathRegistry& registry = engine.service<PathRegistry>();
    EXPECT_EQ(registry.find("North"), north);
    EXPECT_EQ(registry.find("South"), south);
    EXPECT_EQ(registry.find("West"), nullptr);

    // Deactivating the object takes its path out of the registry at once, without a frame, and
    // activating it puts the path back.
    south->gameObject()->setActive(false);
    EXPECT_EQ(registry.find("South"), nullptr);
    south->gameObject()->setActive(true);
    EXPECT_EQ(registry.find("South"), south);

    // North is looked up again only after a frame has followed the destroy; South must then be the
    // one path left.
    destroy(north->gameObject());
    engine.frame(0.25f);
    EXPECT_EQ(registry.find("North"), nullptr);
    EXPECT_EQ(registry.paths().size(), 1u);
}

TEST_F(Paths, FollowerTakesItsPathByNameAndStopsWhenThePathGoes) {
    PathManager* south = makePath("South", {{0, 0, 0}, {10, 0, 0}});
    PathFollower* f = makeFollower();
    f->pathName = "South";
    frames(2);  // the first tick starts it; the frame's move follows
    expectAt(*f, {2, 0, 0});
    EXPECT_EQ(f->path.get(), south);

    // Setting a path directly also rewrites pathName, and the follower jumps to the new start at z
    // = 5.
    f->setPath(makePath("North", {{0, 0, 5}, {0, 0, 9}}));
    EXPECT_EQ(f->pathName, "North");

    // The follower still moves one unit, from z = 5 to 6, before it notices that the path is gone;
    // the second frame adds nothing.
    destroy(f->path->gameObject());
    frames(2);
    EXPECT_FALSE(f->isMoving());
    expectAt(*f, {0, 0, 6});
}

TEST_F(Paths, MissingOrEmptyPathIsLoggedAndNothingMoves) {
    PathFollower* f = makeFollower({1, 2, 3});
    frames(1);  // nothing to follow yet, and nothing to say about it
    // The process log may already hold other lines, so the number is taken just before the two
    // mistakes and only later lines are read.
    const std::uint64_t before = processLog().lastNumber();
    f->pathName = "Nowhere";
    f->startMove();
    f->setPath(makePath("Bare", {}));
    // These frames must not repeat the complaints: each mistake is logged once, which gives
    // exactly two lines.
    frames(2);
    EXPECT_FALSE(f->isMoving());
    expectAt(*f, {1, 2, 3});

    const auto lines = processLog().since(before);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].text, "PathFollower on /Walker: no path named \"Nowhere\"");
    EXPECT_EQ(lines[1].text, "PathFollower on /Walker: path \"Bare\" has no waypoints");
}

TEST(PathScenes, SceneFileSetsFollowerFieldsAndItWalksFromTheFirstTick) {
    // Declared before the engine, the assets are destroyed after it, so the engine never outlives
    // the directory it was pointed at.
    testing::TempAssets assets;
    assets.buildList(R"(["Level"])");
    assets.scene("Level", R"({"scene": "Level", "objects": [
        {"name": "Route", "components": [{"type": "PathManager", "fields": {"color": [1, 0, 0, 1]}}],
         "children": [{"name": "P0", "transform": {"position": [0, 0, 0]}},
                      {"name": "P1", "transform": {"position": [0, 0, 1]}}]},
        {"name": "Soldier", "components": [{"type": "PathFollower", "fields": {
            "path": "/Route", "speed": 2, "loopType": "pingPong", "moveToPath": true}}]}]})");
    Engine engine;
    engine.scenes().setAssetDirectory(assets.dir());
    // The file names the path by object, `/Route`, and not by pathName; the follower fills in
    // pathName from it, as checked below.
    engine.scenes().loadNow(std::string("Level"), engine);

    auto* f = GameObject::find("Soldier")->getComponent<PathFollower>();
    // Speed 2 makes each frame half a unit. The soldier already stands on P0, so moveToPath uses
    // up no distance.
    for (int i = 0; i < 4; ++i) engine.frame(0.25f);  // 2 units: there and back
    EXPECT_EQ(f->pathName, "Route");
    EXPECT_EQ(f->loopType, PathLoopType::pingPong);
    EXPECT_TRUE(f->isMoving());
    expectAt(*f, {0, 0, 0});
    // Arriving exactly at the first waypoint already turns the follower round, so its target is P1
    // again.
    EXPECT_EQ(f->currentPointIndex(), 1);
}

}  // namespace
}  // namespace hp
