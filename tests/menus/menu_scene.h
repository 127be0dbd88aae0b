#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>

#include "platform/asset_catalogue.h"
#include "platform/audio/audio_source.h"
#include "platform/engine.h"
#include "platform/scene_path.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_layout.h"
#include "platform/ui/image.h"
#include "profile/spinReward.h"

namespace hp::testing {

inline constexpr glm::vec2 referenceScreen{1280, 720};

// One menu scene from the real assets, loaded alone. The persistent timer
// object can be made first, as the start scene would have made it.
struct MenuScene {
    Engine engine;

    explicit MenuScene(const char* name, bool withTimers) {
        if (withTimers) engine.create("Timers")->addComponent<spinReward>();
        engine.scenes().loadNow(std::string(name), engine);
    }
    void forEach(const std::function<void(GameObject&)>& visit) {
        for (const auto& root : engine.scenes().active().roots()) visitAll(*root, visit);
    }
    GameObject& at(std::string_view path) { return *ScenePath::findAbsolute(engine.scenes().loaded(), path); }

    // Every picture and sound is one the catalogue makes.
    void expectCataloguedAssets() {
        forEach([](GameObject& o) {
            for (const Image* image : o.getComponents<Image>())
                EXPECT_TRUE(isSpriteName(image->sprite.name)) << o.path() << ": " << image->sprite.name;
            for (const AudioSource* source : o.getComponents<AudioSource>())
                EXPECT_TRUE(isSoundName(source->clip.name)) << o.path() << ": " << source->clip.name;
        });
    }
    // Every button but those `skip` names calls more than its click sound and lies within the screen.
    void expectButtonsCallTheirScreenOnScreen(const std::function<bool(const GameObject&)>& skip) {
        forEach([&](GameObject& o) {
            const Button* button = o.getComponent<Button>();
            if (!button || skip(o)) return;
            bool callsScreen = false;
            for (const UiBinding& b : button->onClick.bindings) callsScreen |= b.component != "AudioSource";
            EXPECT_TRUE(callsScreen) << o.path();
            const Rect r = CanvasLayout::screenRectOf(o, referenceScreen);
            EXPECT_TRUE(r.min.x >= 0 && r.min.y >= 0 && r.max().x <= referenceScreen.x && r.max().y <= referenceScreen.y)
                << o.path() << " at " << r.min.x << "," << r.min.y << " size " << r.size.x << "x" << r.size.y;
        });
    }
    Rect screenRect(std::string_view path) { return CanvasLayout::screenRectOf(at(path), referenceScreen); }

private:
    static void visitAll(GameObject& o, const std::function<void(GameObject&)>& visit) {
        visit(o);
        for (const auto& child : o.children()) visitAll(*child, visit);
    }
};

}  // namespace hp::testing
