#include <gtest/gtest.h>

#include <functional>

#include "platform/asset_catalogue.h"
#include "platform/audio/audio_source.h"
#include "platform/engine.h"
#include "platform/scene_path.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_layout.h"
#include "platform/ui/image.h"

namespace hp {
namespace {

constexpr glm::vec2 screen{1280, 720};
const char* const scenes[] = {"Start", "LevelSelect", "Shop"};

void forEachObject(GameObject& o, const std::function<void(GameObject&)>& visit) {
    visit(o);
    for (const auto& child : o.children()) forEachObject(*child, visit);
}

struct LoadedScene {
    Engine engine;
    explicit LoadedScene(const char* name) { engine.scenes().loadNow(std::string(name), engine); }
    void forEach(const std::function<void(GameObject&)>& visit) {
        for (const auto& root : engine.scenes().active().roots()) forEachObject(*root, visit);
    }
    GameObject& at(std::string_view path) { return *ScenePath::findAbsolute(engine.scenes().loaded(), path); }
};

bool inCarousel(const GameObject& o) {
    for (const GameObject* p = &o; p; p = p->parent())
        if (p->name == "Strip") return true;
    return false;
}

TEST(StoreAndLevelScenes, PicturesAndSoundsComeFromTheCatalogue) {
    for (const char* name : scenes) {
        LoadedScene s(name);
        s.forEach([&](GameObject& o) {
            for (const Image* image : o.getComponents<Image>())
                EXPECT_TRUE(isSpriteName(image->sprite.name)) << name << " " << o.path() << ": " << image->sprite.name;
            for (const AudioSource* source : o.getComponents<AudioSource>())
                EXPECT_TRUE(isSoundName(source->clip.name)) << name << " " << o.path() << ": " << source->clip.name;
        });
    }
}

// Carousel cards scroll past the screen's edges by design; everything else must be reachable.
TEST(StoreAndLevelScenes, ButtonsCallTheirScreenSitOnScreenAndBackIsTopLeft) {
    for (const char* name : {"LevelSelect", "Shop"}) {
        LoadedScene s(name);
        s.forEach([&](GameObject& o) {
            const Button* button = o.getComponent<Button>();
            if (!button || inCarousel(o)) return;
            bool callsScreen = false;
            for (const UiBinding& b : button->onClick.bindings) callsScreen |= b.component != "AudioSource";
            EXPECT_TRUE(callsScreen) << o.path();
            const Rect r = CanvasLayout::screenRectOf(o, screen);
            EXPECT_TRUE(r.min.x >= 0 && r.min.y >= 0 && r.max().x <= screen.x && r.max().y <= screen.y)
                << name << " " << o.path() << " at " << r.min.x << "," << r.min.y;
        });
    }
    const Rect back = CanvasLayout::screenRectOf(LoadedScene("LevelSelect").at("/Canvas/Back"), screen);
    EXPECT_TRUE(back.max().x < 160 && back.min.y > 600);
    LoadedScene shop("Shop");
    EXPECT_TRUE(CanvasLayout::screenRectOf(shop.at("/Canvas/TopBar/Back"), screen).max().x < 160);
    for (const char* balance : {"Cash", "Gold", "Energy"})
        EXPECT_GT(CanvasLayout::screenRectOf(shop.at(std::string("/Canvas/TopBar/") + balance), screen).min.y, 600);
}

TEST(StoreAndLevelScenes, TheCardInTheMiddleSitsBetweenTheTabsAndTheRatings) {
    LoadedScene shop("Shop");
    for (int i = 0; i < 3; ++i) shop.engine.frame(1.0f / 60);
    const Rect card = CanvasLayout::screenRectOf(shop.at("/Canvas/RiflesPanel/Carousel/Strip/Rifle0"), screen);
    EXPECT_NEAR(card.min.x + card.size.x / 2, 640, 2);
    EXPECT_GT(card.min.y, CanvasLayout::screenRectOf(shop.at("/Canvas/Power"), screen).max().y);
    EXPECT_LT(card.max().y, CanvasLayout::screenRectOf(shop.at("/Canvas/Tabs/Rifles"), screen).min.y);
}

}  // namespace
}  // namespace hp
