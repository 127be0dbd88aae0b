#include <gtest/gtest.h>

#include "platform/engine.h"
#include "platform/profile_store.h"
#include "platform/scene_file.h"
#include "support/temp_assets.h"

namespace hp {
namespace {

// Building the next scene can take long (a level, on a slow device): what the
// player changed before the load is saved first, not after the build. A
// build that fails shows it: the change is saved all the same.
TEST(ProfileOnSceneLoad, PendingChangesAreSavedBeforeTheNextSceneIsBuilt) {
    testing::TempAssets assets;
    assets.buildList(R"(["Start", "Broken"])");
    assets.scene("Start", R"({"scene": "Start", "objects": []})");
    assets.scene("Broken", "{ this is not a scene");
    for (const bool requested : {false, true}) {
        SCOPED_TRACE(requested ? "load requested by the game" : "load now");
        Engine engine;
        engine.scenes().setAssetDirectory(assets.dir());
        engine.scenes().loadNow(0, engine);
        engine.profile().setInt("energy", 12);
        const std::uint64_t before = engine.profile().writes();
        if (requested) {
            engine.scenes().requestLoad(1);
            engine.frame(1.0f / 60);
        } else {
            EXPECT_THROW(engine.scenes().loadNow(1, engine), SceneFileError);
        }
        EXPECT_EQ(engine.profile().writes(), before + 1);
        EXPECT_EQ(engine.scenes().active().name(), "Start");
    }
}

}  // namespace
}  // namespace hp
