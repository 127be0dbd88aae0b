/*
 * Holds the symbol drawings shared by icon sprites, all laid out in the 128 unit design box and
 * placed by whatever transform the canvas already has. Most build a list of parts, each a shape
 * with a colour and inner details, and hand it to drawAssembly with one common outline width.
 * Gloss, the cross and the tick are painted afterwards so that they lie on top. Where objects
 * overlap, the list runs from back to front.
 */
#include "artgen/icon_art.h"

#include "artgen/assembly.h"
#include "artgen/palette.h"
#include "artgen/shapes.h"
#include "artgen/stroke.h"
#include "artgen/stroke_font.h"

namespace hp::art {
namespace {

namespace p = palette;
constexpr float line = 3.0f;  // ink outline in design units

Paint sheen(float y0, float y1, Rgba color) { return Paint::vertical(y0, y1, lighter(color, 0.45f), darker(color, 0.15f)); }

}  // namespace

void drawStar(Canvas& c, bool earned) {
    const glm::vec2 centre(64, 68);
    const Path shape = star(centre, 58, 25, 5);
    // Both radii are 0.72 of the outer star's, so the inner star keeps the same proportions.
    const Path inner = star(centre, 42, 18, 5);
    if (earned) {
        drawAssembly(c, {{shape, p::gold, {{inner, withAlpha(p::goldLight, 0.55f)}}}}, line);
        c.fillClipped(rect(0, 0, 128, 62), inner, withAlpha(hex(0xffffff), 0.35f));
    } else {
        drawAssembly(c, {{shape, hex(0x4a4f45), {{inner, hex(0x2e322b)}}}}, line);
    }
}

void drawLock(Canvas& c) {
    Path shackle = annularSector({64, 52}, 34, 22, 270, 450);
    // The legs are as wide as the arc, 34 - 22 = 12. They start at y = 50, above the arc's ends at
    // 52, and run to 68, behind the body that starts at 60, so no gap opens at either joint.
    shackle.add(rect(30, 50, 12, 18)).add(rect(86, 50, 12, 18));
    Path hole = circle({64, 84}, 9);
    hole.add(polygon({{58, 86}, {70, 86}, {73, 106}, {55, 106}}));
    drawAssembly(c, {{shackle, p::steelLight}, {roundedRect(18, 60, 92, 62, 12), p::gold, {{hole, p::ink}, {rect(18, 60, 92, 8), p::goldLight}}}}, line);
}

void drawSpeaker(Canvas& c, bool on) {
    const Path body = polygon({{14, 48}, {38, 48}, {68, 22}, {68, 106}, {38, 80}, {14, 80}});
    std::vector<Part> parts{{body, p::cream}};
    if (on) {
        // The waves span equal angles on both sides of 90 degrees, which points right, away from
        // the cone.
        parts.push_back({strokePolyline(arcPoints({66, 64}, 22, 22, 40, 140), 10), p::cream, {}, false});
        parts.push_back({strokePolyline(arcPoints({66, 64}, 44, 44, 35, 145), 10), p::cream, {}, false});
    }
    drawAssembly(c, parts, line);
    if (!on) drawCross(c, p::red, {98, 66}, 20);
}

void drawCross(Canvas& c, Rgba color, glm::vec2 centre, float half) {
    const glm::vec2 a = centre - half, b = centre + half, d(half, -half);
    const Contour one{a, b}, other{centre - d, centre + d};
    Path cross = strokePolyline(one, half * 0.7f);
    cross.add(strokePolyline(other, half * 0.7f));
    c.dropShadow(cross, {1.5f, 3}, 6, p::shadow);
    // Both ink strokes are laid before the coloured cross; finishing one arm at a time would draw
    // an ink edge across the other. The extra 6 in width shows as 3 on each side.
    c.fill(strokePolyline(one, half * 0.7f + 6), p::ink);
    c.fill(strokePolyline(other, half * 0.7f + 6), p::ink);
    c.fill(cross, Paint::vertical(a.y, b.y, lighter(color, 0.3f), darker(color, 0.2f)));
}

void drawCashIcon(Canvas& c, int count) {
    std::vector<Part> notes;
    // Counting down paints the front note, i = 0, last. Each note behind it moves 6 right and 10
    // up and gets darker: with three notes the rearmost starts at (20, 22) and is 30 percent
    // darker.
    for (int i = count - 1; i >= 0; --i) {
        const float dx = i * 6.0f, dy = i * -10.0f;
        const Path note = roundedRect(8 + dx, 42 + dy, 104, 58, 8);
        notes.push_back({note, i == 0 ? p::cash : darker(p::cash, 0.15f * i),
                         {{ring({60 + dx, 71 + dy}, 20, 16), p::cashDark},
                          {roundedRect(15 + dx, 49 + dy, 90, 44, 5).add(roundedRect(19 + dx, 53 + dy, 82, 36, 3).reversed()), p::cashLight}}});
    }
    drawAssembly(c, notes, line);
    // (60, 71) is the centre of the front note, 8 + 104 / 2 and 42 + 58 / 2, so the sign must move
    // with it.
    c.fill(textPath("$", {60, 71}, {22, 5}), p::cashDark);
}

void drawGoldIcon(Canvas& c, int stacked) {
    std::vector<Part> coins;
    for (int i = 0; i < stacked; ++i) {
        const float y = 96 - i * 14.0f;
        // A lying coin is a bottom ellipse, an 8 unit side wall and a top ellipse. Coins rise by
        // 14, so three of them stand at y = 96, 82 and 68.
        coins.push_back({ellipse({52, y}, 40, 14).add(rect(12, y - 8, 80, 8)).add(ellipse({52, y - 8}, 40, 14)), p::goldDark,
                         {{ellipse({52, y - 8}, 40, 14), p::gold}}});
    }
    coins.push_back({circle({80, 50}, 38), p::gold,
                     {{ring({80, 50}, 31, 27), p::goldDark}, {star({80, 52}, 18, 8, 5), p::goldLight}}});
    drawAssembly(c, coins, line);
    c.fillClipped(rect(40, 10, 60, 26), circle({80, 50}, 38), withAlpha(hex(0xffffff), 0.3f));
}

void drawEnergyIcon(Canvas& c, int bolts) {
    const Path bolt = polygon({{74, 6}, {24, 72}, {58, 72}, {46, 122}, {104, 48}, {68, 48}, {86, 6}});
    const Path glint = polygon({{74, 6}, {24, 72}, {40, 72}, {80, 14}});
    std::vector<Part> parts;
    for (int i = bolts - 1; i >= 0; --i) {
        // A single bolt fills the box. With more, each is shrunk first and then shifted: for two,
        // the front one moves by -14 and the back one by 26.
        const Affine place = bolts == 1 ? Affine{} : Affine::translate({i * 40.0f - 14, 10}) * Affine::scale(0.85f);
        parts.push_back({bolt.transformed(place), i == 0 ? p::energy : p::energyDark, {{glint.transformed(place), p::energyLight}}});
    }
    drawAssembly(c, parts, line);
}

void drawShieldIcon(Canvas& c) {
    Contour outline{{64, 8}, {112, 24}};
    const Contour side = arcPoints({64, 40}, 48, 80, 90, 180);
    outline.insert(outline.end(), side.begin() + 1, side.end());
    const Contour other = arcPoints({64, 40}, 48, 80, 180, 270);
    // The first point is skipped because the right-hand arc already ended at the bottom tip, and
    // the last is dropped to match the point left out on the right, which keeps the sides
    // symmetric.
    outline.insert(outline.end(), other.begin() + 1, other.end() - 1);
    outline.push_back({16, 24});
    const Path shape(outline);
    // Shrinks about (64, 64) and re-centres at (64, 66): the tip at y = 8 moves to about 25.7, the
    // bottom at 120 to about 106.3.
    const Path inner = shape.transformed(Affine::translate({64, 66}) * Affine::scale(0.72f) * Affine::translate({-64, -64}));
    drawAssembly(c, {{shape, p::steelLight, {{inner, sheen(14, 118, p::energy)}, {rect(62, 10, 4, 112), withAlpha(p::energyLight, 0.6f)}}}}, line);
}

void drawCheck(Canvas& c) {
    const Path disc = circle({64, 64}, 56);
    drawAssembly(c, {{disc, p::cash, {{ring({64, 64}, 56, 48), p::cashDark}}}}, line);
    const Contour tick{{36, 66}, {56, 86}, {94, 44}};
    c.fill(strokePolyline(tick, 22), p::ink);
    c.fill(strokePolyline(tick, 15), p::cream);
}

}  // namespace hp::art
