/*
 * Draws the round controls, aiming marks, full-screen overlays and bullet picture, and appends a
 * recipe for each. A round control is built in two layers inside a 128 unit box: a disc in one of
 * three styles, then a symbol path given an ink edge and a cream fill. The wrapper that joins them
 * scales the box to the sprite's width, so symbol coordinates stay the same at every size. The
 * other drawings use pixel coordinates of their own canvas and must change along with the size in
 * their recipe.
 */
#include "artgen/sprite_book.h"

#include <cstdint>
#include <random>

#include "artgen/assembly.h"
#include "artgen/palette.h"
#include "artgen/shapes.h"
#include "artgen/stroke.h"

namespace hp::art {
namespace {

namespace p = palette;

// Round controls drawn in a 128 design box.
enum class Disc { menu, hud, fire };

void drawDisc(Canvas& c, Disc style) {
    const glm::vec2 o(64, 62);
    c.dropShadow(circle(o, 56), {0, 3}, 6, p::shadow);
    // The see-through style returns early; the gold rim and shaded face further down are for menu
    // and fire only.
    if (style == Disc::hud) {
        c.fill(circle(o, 58), withAlpha(p::ink, 0.55f));
        c.fill(ring(o, 58, 52), withAlpha(p::cream, 0.85f));
        c.fill(ring(o, 52, 49), withAlpha(p::ink, 0.5f));
        return;
    }
    const Rgba face = style == Disc::fire ? p::red : p::olive;
    c.fill(circle(o, 59), p::ink);
    c.fill(circle(o, 56), Paint::vertical(6, 118, p::goldLight, p::goldDark));
    const Path inner = circle(o, 48);
    c.fill(inner, Paint::radial({64, 44}, 70, {{0, lighter(face, 0.3f)}, {1, darker(face, 0.35f)}}));
    c.fillClipped(ellipse({64, 36}, 40, 24), inner, withAlpha(hex(0xffffff), 0.18f));
}

// A cream symbol with an ink edge, readable over the game.
void drawSymbol(Canvas& c, const Path& symbol) {
    // The ink goes down first, so the symbol then covers whatever part of the stroke falls inside
    // its shape.
    c.fill(strokeOutline(symbol, 7), p::ink);
    c.fill(symbol, Paint::vertical(symbol.bounds().min.y, symbol.bounds().max.y, hex(0xffffff), p::cream));
}

Path arrowSymbol(bool left) {
    const Path right = polygon({{34, 50}, {62, 50}, {62, 32}, {96, 62}, {62, 92}, {62, 74}, {34, 74}});
    // The right-hand factor applies first: x is negated, then moved by 128, so the tip at x = 96
    // lands at 32. Mirroring also flips the winding, which does no harm because the whole path
    // flips together.
    return left ? right.transformed(Affine::translate({128, 0}) * Affine::scale(-1, 1)) : right;
}

Path chevronSymbol(bool left) {
    const Path right = strokePolyline({{54, 36}, {80, 62}, {54, 88}}, 14);
    return left ? right.transformed(Affine::translate({128, 0}) * Affine::scale(-1, 1)) : right;
}

Path reticleSymbol() {
    Path out = ring({64, 62}, 30, 23);
    for (int i = 0; i < 4; ++i) out.add(rect(60.5f, 20, 7, 22).transformed(Affine::rotateAbout(90.0f * i, {64, 62})));
    return out.add(circle({64, 62}, 5));
}

Path reloadSymbol() {
    // The arc covers 280 degrees and leaves a gap at the top. The arrowhead added next sits over
    // its 40 degree end, near (82, 41).
    Path out = strokePolyline(arcPoints({64, 62}, 28, 28, 40, 320), 10);
    out.add(polygon({{78, 28}, {98, 44}, {74, 56}}));
    return out;
}

Path switchSymbol() {
    Path out = polygon({{30, 46}, {52, 26}, {52, 38}, {96, 38}, {96, 54}, {52, 54}, {52, 66}});
    // This arrow is the first one turned half round about (64, 62), the disc's centre; move both
    // together to keep the pair balanced.
    return out.add(polygon({{98, 78}, {76, 98}, {76, 86}, {32, 86}, {32, 70}, {76, 70}, {76, 58}}));
}

Path zoomSymbol() {
    Path out = ring({56, 54}, 26, 18);
    out.add(capsule({75, 73}, {94, 92}, 8));
    out.add(rect(44, 51, 24, 6)).add(rect(53, 42, 6, 24));
    return out;
}

Path fireSymbol() {
    Path out = roundedRect(52, 50, 24, 44, 3);
    out.add(polygon({{52, 50}, {54, 38}, {64, 26}, {74, 38}, {76, 50}}));
    return out.add(rect(48, 96, 32, 8));
}

template <class MakeSymbol>
std::function<void(Canvas&)> control(Disc style, MakeSymbol symbol) {
    // Both values are captured by copy because the returned function outlives this call. The
    // symbol is built when the sprite is drawn, not when it is registered. Only the width sets the
    // scale, 160 giving 1.25 and 96 giving 0.75, so these sprites need to be square.
    return [style, symbol](Canvas& c) {
        c.pushTransform(Affine::scale(c.width() / 128.0f));
        drawDisc(c, style);
        drawSymbol(c, symbol());
        c.popTransform();
    };
}

void drawCrosshairStroke(Canvas& c) {
    c.fill(roundedRect(1, 1, 10, 34, 4), withAlpha(p::ink, 0.8f));
    c.fill(roundedRect(3, 3, 6, 30, 2.5f), hex(0xffffff));
}

void drawCrosshairDot(Canvas& c) {
    c.fill(circle({8, 8}, 7), withAlpha(p::ink, 0.8f));
    c.fill(circle({8, 8}, 4.5f), hex(0xffffff));
}

void drawHitMarker(Canvas& c) {
    Path strokes, edges;
    for (int i = 0; i < 4; ++i) {
        const Contour arm{polar({32, 32}, 11, 45.0f + 90 * i), polar({32, 32}, 28, 45.0f + 90 * i)};
        // Widths 9 and 5 along the same arm leave 2 pixels of ink on either side of the white.
        edges.add(strokePolyline(arm, 9));
        strokes.add(strokePolyline(arm, 5));
    }
    c.fill(edges, withAlpha(p::ink, 0.85f));
    c.fill(strokes, hex(0xffffff));
}

void drawScopeOverlay(Canvas& c) {
    const glm::vec2 o(256, 256);
    // Reversing the circle makes it a hole under the non-zero rule; without that the black would
    // cover the whole view.
    c.fill(rect(0, 0, 512, 512).add(circle(o, 250).reversed()), hex(0x050505));
    // The ring reaches 251, one pixel past the hole's edge, so no seam shows. The fade starts at
    // 0.8 * 251, about 201, close to the ring's inner radius.
    c.fill(ring(o, 251, 200), Paint::radial(o, 251, {{0.8f, hex(0x050505, 0)}, {1, hex(0x050505, 0.9f)}}));
    const Rgba reticle = hex(0x0a0a0a, 0.95f);
    for (int i = 0; i < 4; ++i) {
        const Affine turn = Affine::rotateAbout(90.0f * i, o);
        c.fill(rect(253.5f, 16, 5, 90).transformed(turn), reticle);
        c.fill(rect(255, 106, 2, 142).transformed(turn), reticle);
        for (int dot = 1; dot <= 4; ++dot) c.fill(circle({256, 256 - 30.0f * dot}, 3).transformed(turn), reticle);
    }
    c.fill(circle(o, 2.5f), withAlpha(p::red, 0.9f));
}

// Splashes along the edges with a clear middle, for hits on the player.
void drawBloodOverlay(Canvas& c) {
    const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    // The gradient is drawn as a circle in a w by w square and squashed to the canvas height. At
    // 640 x 360 the scale is 0.5625, which turns it into an ellipse that follows the screen's
    // shape.
    c.pushTransform(Affine::scale(1, h / w));
    c.fill(rect(0, 0, w, w), Paint::radial({w / 2, w / 2}, w * 0.72f, {{0.5f, hex(0x8e0d07, 0)}, {1, hex(0x8e0d07, 0.75f)}}));
    c.popTransform();
    // The generator is local with a fixed seed, so drawing shares no random state with other
    // sprites. Adding or removing a draw changes every splash after it.
    std::mt19937 rng(0x6b100d);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    for (int i = 0; i < 26; ++i) {
        const float along = unit(rng), side = unit(rng);
        // Each quarter of the range of side picks one edge: top, bottom, left, then right. The
        // next step pulls the point 5 to 15 percent of the way to the middle.
        glm::vec2 at = side < 0.5f ? glm::vec2(along * w, side < 0.25f ? 0 : h) : glm::vec2(side < 0.75f ? 0 : w, along * h);
        at += (glm::vec2(w, h) / 2.0f - at) * (0.05f + 0.1f * unit(rng));
        const float size = 10 + 26 * unit(rng);
        Path splash = circle(at, size);
        for (int drop = 0; drop < 6; ++drop) {
            const glm::vec2 d = polar(at, size * (1.0f + unit(rng)), 360 * unit(rng));
            splash.add(circle(d, size * (0.12f + 0.25f * unit(rng))));
        }
        c.fill(splash, Paint::radial(at, size * 2, {{0, hex(0xa3150c, 0.9f)}, {1, hex(0x5c0804, 0.85f)}}));
    }
}

void drawBullet(Canvas& c) {
    drawAssembly(c, {{rect(8, 30, 16, 30), p::gold, {{rect(8, 50, 16, 3), p::goldDark}}},
                     {polygon({{8, 31}, {8, 20}, {12, 10}, {16, 4}, {20, 10}, {24, 20}, {24, 31}}), hex(0xc8753a)}},
                 2);
}

}  // namespace

void addHudSprites(std::vector<SpriteRecipe>& out) {
    out.push_back({"button_round", 128, 128, {}, [](Canvas& c) { drawDisc(c, Disc::menu); }});
    out.push_back({"button_back", 128, 128, {}, control(Disc::menu, [] { return arrowSymbol(true); })});
    out.push_back({"fire_button", 160, 160, {}, control(Disc::fire, fireSymbol)});
    out.push_back({"aim_button", 128, 128, {}, control(Disc::hud, reticleSymbol)});
    out.push_back({"pause_button", 96, 96, {}, control(Disc::hud, [] { return rect(44, 40, 14, 46).add(rect(70, 40, 14, 46)); })});
    out.push_back({"reload_button", 128, 128, {}, control(Disc::hud, reloadSymbol)});
    out.push_back({"switch_weapon", 128, 128, {}, control(Disc::hud, switchSymbol)});
    out.push_back({"zoom", 128, 128, {}, control(Disc::hud, zoomSymbol)});
    out.push_back({"arrow_left", 96, 96, {}, control(Disc::hud, [] { return chevronSymbol(true); })});
    out.push_back({"arrow_right", 96, 96, {}, control(Disc::hud, [] { return chevronSymbol(false); })});
    out.push_back({"crosshair_stroke", 12, 36, {}, drawCrosshairStroke});
    out.push_back({"crosshair_dot", 16, 16, {}, drawCrosshairDot});
    out.push_back({"hit_marker", 64, 64, {}, drawHitMarker});
    out.push_back({"scope_overlay", 512, 512, {}, drawScopeOverlay});
    out.push_back({"blood_overlay", 640, 360, {}, drawBloodOverlay});
    out.push_back({"bullet_icon", 32, 64, {}, drawBullet});
}

}  // namespace hp::art
