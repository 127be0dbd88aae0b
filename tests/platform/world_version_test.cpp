/*
 * Checks the version number by which an observer can tell that a transform's world pose may have
 * changed. One test makes single changes to a small chain of objects and checks which of them move
 * the version at its far end. The other makes thousands of random changes and compares stored
 * versions with stored poses. Together they ask that no visible change goes unnoticed and that
 * repeated writes and unrelated objects leave the version alone.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/game_math.h"

namespace hp {
namespace {

// A chain of three, so a change at the top has to pass through an object in between to reach the
// grandchild, and one object outside it.
struct WorldVersion : ::testing::Test {
    Engine engine;
    GameObject* parent = engine.create("Parent");
    GameObject* child = engine.create("Child", parent);
    GameObject* grandchild = engine.create("Grandchild", child);
    GameObject* bystander = engine.create("Bystander");
};

// Each change up the chain (or of the chain) reaches the grandchild and
// nothing else; a value written again is no change at all.
TEST_F(WorldVersion, MovesWithEveryChangeUpTheChainAndOnlyThere) {
    struct Case {
        const char* what;
        std::function<void()> change;
        bool moves;
    };
    GameObject* other = engine.create("Other");
    // The cases run in this order on the same objects and build on each other: each "again" case
    // repeats the write just before it. The negative zero equals the old value under == but has to
    // count as a change, so values are told apart by their bits.
    const std::vector<Case> cases = {
        {"parent position", [&] { parent->transform().setLocalPosition({1, 2, 3}); }, true},
        {"same parent position again", [&] { parent->transform().setLocalPosition({1, 2, 3}); }, false},
        {"parent rotation", [&] { parent->transform().setLocalRotation(angleAxis(30, {0, 1, 0})); }, true},
        {"same parent rotation again", [&] { parent->transform().setLocalRotation(angleAxis(30, {0, 1, 0})); }, false},
        {"parent scale", [&] { parent->transform().setLocalScale({2, 2, 2}); }, true},
        {"child euler angles", [&] { child->transform().setLocalEulerAngles({0, 45, 0}); }, true},
        {"same child euler angles", [&] { child->transform().setLocalEulerAngles({0, 45, 0}); }, false},
        {"child rotate", [&] { child->transform().rotate({10, 0, 0}); }, true},
        {"child world position", [&] { child->transform().setPosition({4, 0, 0}); }, true},
        {"grandchild sign of zero", [&] { grandchild->transform().setLocalPosition({-0.0f, 0, 0}); }, true},
        {"child to another parent", [&] { child->setParent(other, false); }, true},
        {"child to the root", [&] { child->setParent(nullptr, false); }, true},
        {"bystander moves", [&] { bystander->transform().setLocalPosition({9, 9, 9}); }, false},
        {"reads only", [&] { (void)parent->transform().position(); }, false},
    };
    for (const Case& c : cases) {
        const std::uint64_t before = grandchild->transform().worldVersion();
        const std::uint64_t parentBefore = parent->transform().worldVersion();
        c.change();
        EXPECT_EQ(grandchild->transform().worldVersion() != before, c.moves) << c.what;
        // The parent is compared only when no change is expected. The child has left it by the
        // last two cases, so in "reads only" this check is the one that covers the object being
        // read.
        if (!c.moves) {
            EXPECT_EQ(parent->transform().worldVersion(), parentBefore) << c.what;
        }
    }
}

// Observers keep versions taken at different moments while the tree moves
// and is rebuilt at random; whenever a world pose differs from the one an
// observer saw, the version it kept must differ too.
TEST_F(WorldVersion, NeverMissesAChangeAnObserverCouldSee) {
    std::vector<GameObject*> nodes = {parent, child, grandchild, bystander};
    // The fixed seed makes a failing step repeatable.
    std::mt19937 random(11);
    // Gives an index from 0 to n - 1; n must not be 0, or the subtraction wraps round.
    auto pick = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random); };
    auto coin = [&] { return pick(2) == 0; };
    // Each new node may hang under one made before it, including those of this loop, so the twelve
    // nodes start as trees of varying depth.
    for (int i = 0; i < 8; ++i) nodes.push_back(engine.create("Node" + std::to_string(i), coin() ? nodes[pick(nodes.size())] : nullptr));

    struct Seen {
        std::uint64_t version;
        glm::vec3 position;
        glm::quat rotation;
        glm::vec3 scale;
    };
    // A braced list is evaluated from left to right, so the version is taken before the reads of
    // the pose.
    auto look = [](const Transform& t) { return Seen{t.worldVersion(), t.position(), t.rotation(), t.lossyScale()}; };
    std::vector<Seen> seen;
    for (GameObject* o : nodes) seen.push_back(look(o->transform()));

    for (int step = 0; step < 3000; ++step) {
        Transform& t = nodes[pick(nodes.size())]->transform();
        const float v = static_cast<float>(pick(4));  // few values, so writes often repeat
        switch (pick(5)) {
            case 0: t.setLocalPosition({v, 0, 1}); break;
            case 1: t.setLocalRotation(angleAxis(v * 30, {0, 1, 0})); break;
            case 2: t.setLocalScale({1, v + 1, 1}); break;
            case 3: t.setLocalEulerAngles({v * 10, 0, 0}); break;
            // The new parent may be the node itself or something below it, so the walk also relies
            // on setParent coping with such a choice. The second coin varies its other argument.
            case 4: t.setParent(coin() ? &nodes[pick(nodes.size())]->transform() : nullptr, coin()); break;
        }
        // Some observers read a pose now and then (which cleans what they read);
        // others only compare versions.
        const std::size_t n = pick(nodes.size());
        if (coin()) (void)nodes[n]->transform().position();
        const Transform& watched = nodes[pick(nodes.size())]->transform();
        // Recovers the index of the watched node, which picks its stored entry in seen.
        const std::size_t w = static_cast<std::size_t>(std::find(nodes.begin(), nodes.end(), watched.gameObject()) - nodes.begin());
        const Seen now = look(watched);
        // Compares bits, so a zero that changes sign counts as a different pose, as in the test
        // above.
        const bool poseChanged = std::memcmp(&now.position, &seen[w].position, sizeof(glm::vec3)) != 0 ||
                                 std::memcmp(&now.rotation, &seen[w].rotation, sizeof(glm::quat)) != 0 ||
                                 std::memcmp(&now.scale, &seen[w].scale, sizeof(glm::vec3)) != 0;
        // The check goes one way only: a version may move while the pose stays the same, which
        // costs an observer some work, but a changed pose with an old version would be missed.
        if (poseChanged) {
            ASSERT_NE(now.version, seen[w].version) << "step " << step;
        }
        // Refreshed only about half the time, so some entries stay old over many steps and are
        // compared across a long run of changes.
        if (coin()) seen[w] = now;
    }
}

}  // namespace
}  // namespace hp
