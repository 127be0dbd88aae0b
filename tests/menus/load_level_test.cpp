/*
 * Runs a loading screen from temporary assets and checks that its bar fills and that the next
 * scene in the build list follows on time.
 */
#include <gtest/gtest.h>

#include "platform/engine.h"
#include "platform/scene_manager.h"
#include "platform/ui/image.h"
#include "support/temp_assets.h"

namespace hp {
namespace {

TEST(LoadLevel, MovesOnAboutTwoPointOneSecondsInAndFillsItsBarOnTheWay) {
    testing::TempAssets assets;
    assets.buildList(R"(["Loading", "Next"])");
    assets.scene("Loading", R"({"scene": "Loading", "objects": [
        {"name": "Loader", "components": [{"type": "LoadLevel", "fields": {"LoadlevelTimer": 2, "progressBar": "/Bar"}}]},
        {"name": "Bar", "components": [{"type": "Image", "fields": {"fillAmount": 0}}]}]})");
    assets.scene("Next", R"({"scene": "Next", "objects": []})");
    Engine engine;
    engine.scenes().setAssetDirectory(assets.dir());
    engine.scenes().loadNow(std::string("Loading"), engine);
    const auto bar = [&] { return GameObject::find("Bar")->getComponent<Image>()->fillAmount.get(); };
    const auto seconds = [&](float s) {
        // Adding 0.5 before the cast rounds to the nearest frame count, so 1.05 seconds gives 21
        // frames and not 20.
        for (int i = 0; i < static_cast<int>(s / 0.05f + 0.5f); ++i) engine.frame(0.05f);
    };
    seconds(1.05f);
    // The bar climbs to 0.9 over 2.1 seconds, so about one second in it stands near 0.43.
    EXPECT_NEAR(bar(), 0.9f * 1.0f / 2.1f, 0.05f);
    seconds(1.0f);
    // 2.05 seconds have passed, just short of the change; the next four frames reach 2.25.
    EXPECT_EQ(SceneManager::activeSceneName(), "Loading");
    EXPECT_LE(bar(), 0.9f);
    seconds(0.2f);
    EXPECT_EQ(SceneManager::activeSceneName(), "Next");
    EXPECT_EQ(engine.scenes().failure().value_or(""), "");
}

}  // namespace
}  // namespace hp
