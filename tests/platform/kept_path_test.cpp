/*
 * Checks that KeptPath, which remembers the object found at a path, never answers with one that
 * has since been renamed, moved or destroyed. Each test changes the scene between two calls of
 * find on the same path.
 */
#include <gtest/gtest.h>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/kept_path.h"

namespace hp {
namespace {

struct KeptPathTest : ::testing::Test {
    Engine engine;
    GameObject* hull = engine.create("Hull");
    GameObject* barrel = engine.create("Barrel", hull);

    GameObject* found(const KeptPath& path) { return path.find(engine.scenes()); }
    // Destroyed objects leave at the end of a frame, so a frame must run before the path is looked
    // up again.
    void endFrame() { engine.frame(1.0f / 60.0f); }
};

TEST_F(KeptPathTest, KeepsTheObjectWhileItStaysUnderTheSameNames) {
    const KeptPath path("/Hull/Barrel");
    EXPECT_EQ(found(path), barrel);
    engine.create("Barrel", hull);  // a later namesake: the first one is still the answer
    EXPECT_EQ(found(path), barrel);
    barrel->name = "Spare";
    // Not compared with null, because the namesake under the hull may now answer.
    EXPECT_NE(found(path), barrel) << "renamed, it is no longer at the path";
    barrel->name = "Barrel";
    barrel->setParent(nullptr);
    EXPECT_NE(found(path), barrel) << "moved out, it is no longer at the path";
}

TEST_F(KeptPathTest, LooksAgainOnceTheObjectIsGone) {
    const KeptPath path("/Hull/Barrel");
    EXPECT_EQ(found(path), barrel);
    GameObject* namesake = engine.create("Barrel", hull);
    engine.destroy(barrel);
    endFrame();
    EXPECT_EQ(found(path), namesake);
    engine.destroy(namesake);
    endFrame();
    EXPECT_EQ(found(path), nullptr);
    GameObject* again = engine.create("Barrel", hull);
    EXPECT_EQ(found(path), again) << "a miss is not kept";
}

TEST_F(KeptPathTest, PathsWithStepsAreLookedUpEachTime) {
    // The second path leads back to the hull and not to the barrel, so the test asks only for some
    // object.
    for (const char* text : {"/Hull/./Barrel", "/Hull/Barrel/..", "/Hull//Barrel"}) {
        const KeptPath path(text);
        const GameObject* first = found(path);
        EXPECT_NE(first, nullptr) << text;
        // An answer kept from the first lookup would show up here, as the hull no longer matches.
        hull->name = "Other";
        EXPECT_EQ(found(path), nullptr) << text;
        hull->name = "Hull";
    }
    EXPECT_EQ(found(KeptPath("Hull/Barrel")), nullptr) << "only absolute paths are found";
}

}  // namespace
}  // namespace hp
