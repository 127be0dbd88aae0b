// Which part of the screen a UI frame draws again, and which part the HUD is laid over.
#include "render/ui_layer.h"

#include <gtest/gtest.h>
#include <imgui_internal.h>

#include <vector>

namespace hp {
namespace {

using Commands = std::vector<UiLayer::Command>;

// Compares exactly, which works because the expected corners are whole pixel numbers that a float
// holds without rounding. x and y are the left and top edges, z and w the right and bottom.
bool sameArea(const ImVec4& a, const ImVec4& b) { return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w; }

TEST(UiLayerChanges, CoverTheOldAndNewPlacesOfWhatChanged) {
    const glm::ivec2 screen{1280, 720};
    const UiLayer::Command backdrop{{0, 0, 1280, 720}, 1};
    const UiLayer::Command card{{100, 100, 300, 200}, 2};
    const UiLayer::Command movedCard{{150, 120, 350, 260}, 3};
    // Same rectangle as the card and another number, so the number alone has to count as a change.
    const UiLayer::Command recoloured{{100, 100, 300, 200}, 4};
    // Reaches past the right and bottom edges. Joined with the card it would span 100,100 to
    // 1500,900, and the expected area is that cut to the 1280x720 screen.
    const UiLayer::Command offScreen{{1200, 650, 1500, 900}, 5};
    struct Case {
        const char* what;
        Commands now;
        Commands before;
        ImVec4 expected;
        bool nothing;
    };
    // A changed command adds both its rectangles: the moved card gives the smaller of 100 and 150
    // on the left and the larger of 200 and 260 at the bottom. Lists of different lengths give the
    // whole screen, even where only one card was added.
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
        // An empty area can be written in many ways, so a rectangle without width or without
        // height passes and the expected corners are not looked at.
        if (c.nothing) {
            EXPECT_TRUE(got.z <= got.x || got.w <= got.y) << c.what;
        } else {
            EXPECT_TRUE(sameArea(got, c.expected))
                << c.what << ": " << got.x << "," << got.y << " " << got.z << "," << got.w;
        }
    }
}

// A HUD of two pieces: a button at the top-left ending on a block's edge and
// reaching into the short last row, and a glyph straddling the short last
// column; one more triangle is clipped away entirely.
TEST(UiLayerReach, CoversTheBlocksTheTrianglesTouchAndNoOthers) {
    ImDrawListSharedData shared;
    ImDrawList list(&shared);
    const auto vertex = [](float x, float y) {
        ImDrawVert v{};
        v.pos = {x, y};
        return v;
    };
    for (const ImDrawVert& v : {vertex(2, 2), vertex(32, 2), vertex(32, 36), vertex(2, 36),  // the button
                                vertex(90, 14), vertex(99, 14), vertex(99, 18), vertex(90, 18),  // the glyph
                                vertex(200, 200), vertex(220, 200), vertex(220, 220)})        // clipped away
        list.VtxBuffer.push_back(v);
    // Two triangles for each four-cornered piece, twelve indices in all, which is the first
    // command's element count.
    for (ImDrawIdx i : {0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7})
        list.IdxBuffer.push_back(i);
    ImDrawCmd shown{};
    shown.ClipRect = {0, 0, 100, 100};
    shown.ElemCount = 12;
    list.CmdBuffer.push_back(shown);
    ImDrawCmd clipped{};
    clipped.ClipRect = {0, 0, 100, 100};
    // Skips the twelve indices of the first command; the three pushed below are the ones this
    // command draws.
    clipped.IdxOffset = 12;
    clipped.ElemCount = 3;
    for (ImDrawIdx i : {8, 9, 10})
        list.IdxBuffer.push_back(i);
    list.CmdBuffer.push_back(clipped);
    ImDrawList* lists[] = {&list};
    ImDrawData data;
    data.Valid = true;
    data.CmdLists = lists;
    data.CmdListsCount = 1;

    // Blocks of 16 on 100x40 leave a last column 4 wide and a last row 8 high. The button spans x
    // 2 to 32 and fills two columns without touching the one that starts at 32. The glyph's 90 to
    // 99 touches the blocks at 80 and 96, and its 14 to 18 touches two rows. Touching blocks side
    // by side come back as one rectangle, while rows stay apart.
    const std::vector<ImVec4> got = UiLayer::reach(data, {100, 40}, 16);
    const std::vector<ImVec4> expected = {
        {0, 0, 32, 16}, {80, 0, 100, 16}, {0, 16, 32, 32}, {80, 16, 100, 32}, {0, 32, 32, 40}};
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t i = 0; i < got.size(); ++i)
        EXPECT_TRUE(sameArea(got[i], expected[i])) << i << ": " << got[i].x << "," << got[i].y << " " << got[i].z
                                                   << "," << got[i].w;
    // A screen without size has no blocks, so the same triangles reach nothing.
    EXPECT_TRUE(UiLayer::reach(data, {0, 0}, 16).empty());
}

}  // namespace
}  // namespace hp
