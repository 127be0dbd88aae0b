/*
 * Draws the panels, button, bars and slider knob, and appends a recipe for each to the caller's
 * list. A recipe holds a name, a pixel size, stretch borders and a function that paints a canvas,
 * so adding recipes draws nothing by itself. The drawing functions work from back to front: a base
 * shape first, then smaller shapes that leave its edge showing, then gloss or detail. Apart from
 * the knob, they take their measures from the canvas size.
 */
#include "artgen/sprite_book.h"

#include "artgen/assembly.h"
#include "artgen/palette.h"
#include "artgen/shapes.h"
#include "artgen/stroke.h"

namespace hp::art {
namespace {

namespace p = palette;

// A frame that survives nine-slice stretching: everything but flat colour
// stays inside the borders.
void drawPanel(Canvas& c, Rgba inside, Rgba rim, bool header) {
    const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    const Path outer = roundedRect(8, 6, w - 16, h - 16, 26);
    c.dropShadow(outer, {0, 4}, 8, p::shadow);
    c.fill(outer, p::ink);
    // The inset of 3 on each side leaves a 3 pixel ink edge. The gradient ends where the rim does:
    // for h = 192 that is 9 + 170 = 179, or h - 13.
    c.fill(roundedRect(11, 9, w - 22, h - 22, 23), Paint::vertical(9, h - 13, lighter(rim, 0.3f), darker(rim, 0.35f)));
    const Path body = roundedRect(20, 18, w - 40, h - 40, 16);
    c.fill(body, Paint::vertical(18, h - 22, lighter(inside, 0.12f), darker(inside, 0.12f)));
    // The strip starts at the canvas top but is cut to the body's rounded shape, so it shows only
    // from y = 18 to 54.
    if (header) c.fillClipped(rect(0, 0, w, 54), body, darker(rim, 0.1f));
    c.outline(body, 2.5f, withAlpha(p::ink, 0.7f));
    for (glm::vec2 rivet : {glm::vec2(24, 22), glm::vec2(w - 24, 22), glm::vec2(24, h - 26), glm::vec2(w - 24, h - 26)}) {
        c.fill(circle(rivet, 5.5f), p::ink);
        c.fill(circle(rivet, 4), Paint::radial(rivet - 1.5f, 6, {{0, p::steelLight}, {1, p::steelDark}}));
    }
}

void drawButton(Canvas& c) {
    const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    const Path shape = roundedRect(6, 4, w - 12, h - 12, 22);
    c.dropShadow(shape, {0, 4}, 6, p::shadow);
    c.fill(shape, p::ink);
    c.fill(roundedRect(9, 7, w - 18, h - 18, 19), Paint::vertical(7, h - 11, p::goldLight, p::goldDark));
    const Path face = roundedRect(13, 11, w - 26, h - 26, 15);
    c.fill(face, Paint::vertical(11, h - 15, p::oliveLight, p::oliveDark));
    c.fillClipped(rect(0, 0, w, h * 0.42f), face, withAlpha(hex(0xffffff), 0.16f));
}

// A rounded bar with its ends kept whole by the border.
void drawBar(Canvas& c, Rgba top, Rgba bottom, Rgba frame, bool sunken) {
    const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    // Half the outer height makes the ends fully round: for h = 32 the outer bar is 26 tall with
    // radius 13, the inner one 20 tall with radius 10.
    const float r = (h - 6) / 2;
    const Path outer = roundedRect(3, 3, w - 6, h - 6, r);
    c.fill(outer, frame);
    const Path inner = roundedRect(6, 6, w - 12, h - 12, r - 3);
    c.fill(inner, Paint::vertical(6, h - 6, top, bottom));
    const Rgba gloss = sunken ? withAlpha(p::ink, 0.35f) : withAlpha(hex(0xffffff), 0.35f);
    // A sunken bar is shaded from its top edge down; a raised one gets a light band lower down,
    // from y = 8 to 14.4 for h = 32.
    c.fillClipped(rect(0, sunken ? 0.0f : 8.0f, w, sunken ? h * 0.35f : h * 0.2f), inner, gloss);
}

void drawSliderKnob(Canvas& c) {
    drawAssembly(c, {{circle({28, 28}, 22), p::steelLight, {{ring({28, 28}, 22, 17), p::gold}}}}, 2.5f);
    for (float x : {22.0f, 28.0f, 34.0f}) c.line({{x, 20}, {x, 36}}, 2.5f, p::steelDark);
}

}  // namespace

void addFrameSprites(std::vector<SpriteRecipe>& out) {
    out.push_back({"panel", 192, 192, {44, 44, 44, 44}, [](Canvas& c) { drawPanel(c, hex(0x3d4530), p::steel, false); }});
    // The second border is 60 instead of 44 to take in the header, which ends at y = 54.
    out.push_back({"panel_offer", 192, 192, {44, 60, 44, 44}, [](Canvas& c) { drawPanel(c, p::sandLight, p::gold, true); }});
    out.push_back({"button", 192, 80, {32, 28, 32, 34}, drawButton});
    out.push_back({"bar_back", 128, 32, {14, 14, 14, 14}, [](Canvas& c) { drawBar(c, hex(0x1e2118), hex(0x3a3f33), p::ink, true); }});
    out.push_back({"bar_fill", 128, 32, {14, 14, 14, 14}, [](Canvas& c) { drawBar(c, p::goldLight, p::goldDark, p::ink, false); }});
    out.push_back({"health_bar_back", 128, 24, {10, 10, 10, 10}, [](Canvas& c) { drawBar(c, hex(0x2a0d0a), hex(0x4a1a14), p::ink, true); }});
    out.push_back({"health_bar_fill", 128, 24, {10, 10, 10, 10}, [](Canvas& c) { drawBar(c, hex(0xb6f07a), hex(0x3f8f2a), p::ink, false); }});
    out.push_back({"slider_track", 128, 20, {9, 9, 9, 9}, [](Canvas& c) { drawBar(c, hex(0x14160f), p::oliveDark, p::ink, true); }});
    out.push_back({"slider_knob", 56, 56, {}, drawSliderKnob});
}

}  // namespace hp::art
