// Which part of the screen a menu frame draws again.
#include "render/ui_layer.h"

#include <gtest/gtest.h>

#include <vector>

namespace hp {
namespace {

using Commands = std::vector<UiLayer::Command>;

bool sameArea(const ImVec4& a, const ImVec4& b) { return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w; }

TEST(UiLayerChanges, CoverTheOldAndNewPlacesOfWhatChanged) {
    const glm::ivec2 screen{1280, 720};
    const UiLayer::Command backdrop{{0, 0, 1280, 720}, 1};
    const UiLayer::Command card{{100, 100, 300, 200}, 2};
    const UiLayer::Command movedCard{{150, 120, 350, 260}, 3};
    const UiLayer::Command recoloured{{100, 100, 300, 200}, 4};
    const UiLayer::Command offScreen{{1200, 650, 1500, 900}, 5};
    struct Case {
        const char* what;
        Commands now;
        Commands before;
        ImVec4 expected;
        bool nothing;
    };
    const Case cases[] = {
        {"nothing changed", {backdrop, card}, {backdrop, card}, {}, true},
        {"a card moved", {backdrop, movedCard}, {backdrop, card}, {100, 100, 350, 260}, false},
        {"a card recoloured in place", {backdrop, recoloured}, {backdrop, card}, {100, 100, 300, 200}, false},
        {"a card went off the screen's edge", {backdrop, offScreen}, {backdrop, card}, {100, 100, 1280, 720}, false},
        {"a command more", {backdrop, card, movedCard}, {backdrop, card}, {0, 0, 1280, 720}, false},
        {"the first frame", {backdrop}, {}, {0, 0, 1280, 720}, false},
    };
    for (const Case& c : cases) {
        const ImVec4 got = UiLayer::changedArea(c.now, c.before, screen);
        if (c.nothing) {
            EXPECT_TRUE(got.z <= got.x || got.w <= got.y) << c.what;
        } else {
            EXPECT_TRUE(sameArea(got, c.expected))
                << c.what << ": " << got.x << "," << got.y << " " << got.z << "," << got.w;
        }
    }
}

}  // namespace
}  // namespace hp
