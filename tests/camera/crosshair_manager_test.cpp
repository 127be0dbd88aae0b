/*
 * Exercises a registry that keeps a list of crosshairs, a start index and a current choice.
 * Running start() shows the entry at the index, hides the others and makes it active, while the
 * two define calls change only the active reference. Visibility is read back as one list of
 * booleans, so a single comparison covers both the shown and the hidden objects.
 */
#include <gtest/gtest.h>

#include "camera/CrosshairManager.h"
#include "platform/engine.h"

namespace hp {
namespace {

// Three crosshairs; the label of the third names the second's object, so a
// lookup by label would pick the wrong one.
struct Registry {
    Engine engine;
    CrosshairManager* manager = nullptr;
    std::vector<Crosshair*> crosshairs;

    Registry() {
        GameObject* root = engine.create("Crosshairs");
        manager = root->addComponent<CrosshairManager>();
        for (const char* name : {"Rifle", "Scope", "Extra"}) {
            crosshairs.push_back(engine.create(name, root)->addComponent<Crosshair>());
            manager->crosshairs.push_back(crosshairs.back());
        }
        crosshairs[2]->CrosshairName = "Scope";
        // The first frame runs the manager's start with its default index 0, so the list has to be
        // complete before it.
        engine.frame(1.0f / 60);
    }
    std::vector<bool> shown() const {
        std::vector<bool> out;
        for (const Crosshair* c : crosshairs) out.push_back(c->gameObject()->activeSelf());
        return out;
    }
};

TEST(CrosshairManager, ShowsOnlyTheSelectedCrosshairAndMakesItActive) {
    Registry r;
    EXPECT_EQ(CrosshairManager::GetInstance(), r.manager);
    EXPECT_EQ(r.shown(), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(r.manager->activeCrosshair.get(), r.crosshairs[0]);

    r.manager->index = 1;
    // Start already ran in the fixture's frame, so it is called again to apply the new index.
    r.manager->start();
    EXPECT_EQ(r.shown(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(r.manager->activeCrosshair.get(), r.crosshairs[1]);
}

TEST(CrosshairManager, DefiningTheActiveOneLeavesWhatIsShown) {
    Registry r;
    r.manager->DefineCrosshairByName("Scope");
    EXPECT_EQ(r.manager->activeCrosshair.get(), r.crosshairs[1]);
    r.manager->DefineCrosshairByName("scope");
    EXPECT_EQ(r.manager->activeCrosshair.get(), r.crosshairs[1]);
    r.manager->DefineCrosshairByIndex(2);
    EXPECT_EQ(r.manager->activeCrosshair.get(), r.crosshairs[2]);
    EXPECT_EQ(r.shown(), (std::vector<bool>{true, false, false}));
}

TEST(CrosshairManager, AnIndexOutsideTheListChangesNothing) {
    Registry r;
    // One below the first valid index and one past the last of three.
    for (int bad : {-1, 3}) {
        r.manager->index = bad;
        r.manager->start();
        r.manager->DefineCrosshairByIndex(bad);
        EXPECT_EQ(r.shown(), (std::vector<bool>{true, false, false})) << bad;
        EXPECT_EQ(r.manager->activeCrosshair.get(), r.crosshairs[0]) << bad;
    }
}

}  // namespace
}  // namespace hp
