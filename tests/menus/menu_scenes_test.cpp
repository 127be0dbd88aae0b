#include <gtest/gtest.h>

#include <functional>

#include "menus/MainMenu.h"
#include "platform/asset_catalogue.h"
#include "platform/audio/audio_source.h"
#include "platform/engine.h"
#include "platform/scene_path.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_layout.h"
#include "platform/ui/image.h"
#include "profile/spinReward.h"

namespace hp {
namespace {

constexpr glm::vec2 screen{1280, 720};
const char* const scenes[] = {"MainMenu", "Briefing", "Lottery"};

void forEachObject(GameObject& o, const std::function<void(GameObject&)>& visit) {
    visit(o);
    for (const auto& child : o.children()) forEachObject(*child, visit);
}

struct LoadedScene {
    Engine engine;
    explicit LoadedScene(const char* name) {
        engine.create("Timers")->addComponent<spinReward>();
        engine.scenes().loadNow(std::string(name), engine);
    }
    void forEach(const std::function<void(GameObject&)>& visit) {
        for (const auto& root : engine.scenes().active().roots()) forEachObject(*root, visit);
    }
    GameObject& at(std::string_view path) { return *ScenePath::findAbsolute(engine.scenes().loaded(), path); }
};

TEST(MenuScenes, PicturesAndSoundsComeFromTheCatalogue) {
    for (const char* name : scenes) {
        LoadedScene s(name);
        s.forEach([&](GameObject& o) {
            for (const Image* image : o.getComponents<Image>())
                EXPECT_TRUE(isSpriteName(image->sprite.name)) << o.path() << ": " << image->sprite.name;
            for (const AudioSource* source : o.getComponents<AudioSource>())
                EXPECT_TRUE(isSoundName(source->clip.name)) << o.path() << ": " << source->clip.name;
        });
    }
    LoadedScene menu("MainMenu");
    const MainMenu& m = *menu.at("/MainMenu").getComponent<MainMenu>();
    ASSERT_EQ(m.riflesImages.size(), 7u);
    ASSERT_EQ(m.snipersImages.size(), 6u);
    for (const Sprite& s : m.riflesImages) EXPECT_TRUE(isSpriteName(s.name)) << s.name;
    for (const Sprite& s : m.snipersImages) EXPECT_TRUE(isSpriteName(s.name)) << s.name;
    for (const Sprite& s : m.soundImages) EXPECT_TRUE(isSpriteName(s.name)) << s.name;
}

TEST(MenuScenes, EveryButtonCallsItsScreenAndSitsOnScreen) {
    for (const char* name : scenes) {
        LoadedScene s(name);
        s.forEach([&](GameObject& o) {
            const Button* button = o.getComponent<Button>();
            if (!button) return;
            bool callsScreen = false;
            for (const UiBinding& b : button->onClick.bindings) callsScreen |= b.component != "AudioSource";
            EXPECT_TRUE(callsScreen) << o.path();
            const Rect r = CanvasLayout::screenRectOf(o, screen);
            EXPECT_TRUE(r.min.x >= 0 && r.min.y >= 0 && r.max().x <= screen.x && r.max().y <= screen.y)
                << o.path() << " at " << r.min.x << "," << r.min.y << " size " << r.size.x << "x" << r.size.y;
        });
        const Rect back = CanvasLayout::screenRectOf(s.at("/Canvas/TopBar/Back"), screen);
        EXPECT_TRUE(back.max().x < 160 && back.min.y > 600) << name << ": back sits top-left";
        for (const char* balance : {"Cash", "Gold", "Energy"}) {
            const Rect r = CanvasLayout::screenRectOf(s.at(std::string("/Canvas/TopBar/") + balance), screen);
            EXPECT_GT(r.min.y, 600) << name << ": balances along the top";
        }
    }
}

}  // namespace
}  // namespace hp
