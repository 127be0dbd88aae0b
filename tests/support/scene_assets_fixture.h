#pragma once
#include <gtest/gtest.h>

#include "platform/engine.h"
#include "support/temp_assets.h"

namespace hp::testing {

// An engine reading scenes from a temporary asset folder whose build list is Start, then Level.
struct SceneAssetsFixture : ::testing::Test {
    TempAssets assets;
    Engine engine;
    SceneAssetsFixture() {
        assets.buildList(R"(["Start", "Level"])");
        engine.scenes().setAssetDirectory(assets.dir());
    }
};

}  // namespace hp::testing
