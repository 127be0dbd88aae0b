/*
 * Draws the prize labels, the eight-segment wheel and its pointer, and registers them as sprite
 * recipes. The table wheelPrizes feeds both sides: its order and kinds colour the wheel's
 * segments, and each entry also yields one label sprite named after its kind and amount. The wheel
 * itself carries no icons or amounts. Registering only stores the drawing functions; pixels appear
 * when a recipe's draw is called with a canvas.
 */
#include "artgen/sprite_book.h"

#include <string>

#include "artgen/assembly.h"
#include "artgen/icon_art.h"
#include "artgen/palette.h"
#include "artgen/shapes.h"
#include "artgen/stroke_font.h"

namespace hp::art {
namespace {

namespace p = palette;

enum class PrizeKind { cash, gold, energy };

struct Prize {
    PrizeKind kind;
    int amount;
};

// The wheel's segments clockwise from the pointer at 12 o'clock: segment k
// covers the wheel angles [45(k-1), 45k) that the lottery reads.
constexpr Prize wheelPrizes[] = {{PrizeKind::cash, 1500}, {PrizeKind::gold, 15},   {PrizeKind::energy, 5},
                                 {PrizeKind::cash, 1000}, {PrizeKind::gold, 25},   {PrizeKind::cash, 2000},
                                 {PrizeKind::energy, 10}, {PrizeKind::gold, 50}};

// The word becomes part of the sprite's name in addPrizeSprites, so changing it renames sprites.
const char* kindName(PrizeKind kind) {
    switch (kind) {
        case PrizeKind::cash: return "cash";
        case PrizeKind::gold: return "gold";
        case PrizeKind::energy: return "energy";
    }
    return "";
}

Rgba kindColor(PrizeKind kind) {
    switch (kind) {
        case PrizeKind::cash: return p::cash;
        case PrizeKind::gold: return p::gold;
        case PrizeKind::energy: return p::energy;
    }
    return p::cream;
}

void drawKindIcon(Canvas& c, Prize prize) {
    switch (prize.kind) {
        // Integer division turns amounts into small steps: cash 1000, 1500, 2000 gives 1, 2, 3;
        // gold 15, 25, 50 gives 1, 2, 4; energy 5, 10 gives 1, 2. Cash below 1000 would give 0 or
        // less.
        case PrizeKind::cash: drawCashIcon(c, prize.amount / 500 - 1); break;
        case PrizeKind::gold: drawGoldIcon(c, prize.amount / 12); break;
        case PrizeKind::energy: drawEnergyIcon(c, prize.amount / 5); break;
    }
}

void drawPrize(Canvas& c, Prize prize) {
    placeIcon(c, {20, 0}, 88, [&](Canvas& c2) { drawKindIcon(c2, prize); });
    const std::string amount = std::to_string(prize.amount);
    const glm::vec2 centre(64, 108);
    c.dropShadow(textPath(amount, centre, {24, 6}), {1, 2}, 3, p::shadow);
    // The 12-wide pen under the 6-wide one leaves 3 pixels of ink on either side of a stroke. Both
    // must share text, centre and height to stay aligned.
    c.fill(textPath(amount, centre, {24, 12}), p::ink);
    c.fill(textPath(amount, centre, {24, 6}), Paint::vertical(96, 120, p::cream, kindColor(prize.kind)));
}

void drawWheel(Canvas& c) {
    const glm::vec2 o(256, 256);
    c.dropShadow(circle(o, 246), {3, 8}, 14, p::shadow);
    c.fill(circle(o, 248), p::ink);
    c.fill(ring(o, 244, 218), Paint::linear({0, 20}, {0, 500}, {{0, p::goldLight}, {0.5f, p::goldDark}, {1, p::gold}}));
    for (int k = 0; k < 8; ++k) {
        const Rgba color = kindColor(wheelPrizes[k].kind);
        const Rgba base = k % 2 == 0 ? color : darker(color, 0.12f);
        c.fill(sector(o, 218, 45.0f * k, 45.0f * (k + 1)),
               Paint::radial(o, 218, {{0, lighter(base, 0.35f)}, {0.75f, base}, {1, darker(base, 0.25f)}}));
        c.fill(annularSector(o, 206, 200, 45.0f * k + 3, 45.0f * (k + 1) - 3), withAlpha(p::cream, 0.35f));
    }
    // Spokes need their own loop after all sectors are filled, or the next sector would cover half
    // of the spoke on its border.
    for (int k = 0; k < 8; ++k) {
        const Contour spoke{o, polar(o, 218, 45.0f * k)};
        c.line(spoke, 9, p::ink);
        c.line(spoke, 4, p::goldLight);
    }
    for (int i = 0; i < 16; ++i) {
        // The 11.25 degree offset keeps bulbs midway between multiples of 22.5, so none lands on a
        // spoke; radius 231 is the middle of the gold ring, (218 + 244) / 2.
        const glm::vec2 bulb = polar(o, 231, 22.5f * i + 11.25f);
        c.fill(circle(bulb, 7), p::ink);
        c.fill(circle(bulb, 5.5f), Paint::radial(bulb - 1.5f, 7, {{0, hex(0xffffff)}, {1, i % 2 ? p::goldLight : p::cream}}));
    }
    drawAssembly(c, {{circle(o, 44), p::gold, {{ring(o, 36, 32), p::goldDark}, {star(o, 24, 10, 5), p::goldLight}}}}, 3);
}

void drawWheelPointer(Canvas& c) {
    Path pin = circle({40, 34}, 28);
    // The triangle is listed clockwise like the circle. With opposite winding the signed coverage
    // would cancel where the two overlap and leave a gap.
    pin.add(polygon({{16, 48}, {64, 48}, {40, 108}}));
    drawAssembly(c, {{pin, p::red, {{circle({40, 34}, 14), p::gold}, {circle({40, 34}, 8), p::goldLight}}}}, 3);
}

}  // namespace

void addPrizeSprites(std::vector<SpriteRecipe>& out) {
    for (const Prize& prize : wheelPrizes) {
        out.push_back({std::string("prize_") + kindName(prize.kind) + "_" + std::to_string(prize.amount), 128, 128, {},
                       [prize](Canvas& c) { drawPrize(c, prize); }});
    }
    out.push_back({"wheel", 512, 512, {}, drawWheel});
    out.push_back({"wheel_pointer", 80, 112, {}, drawWheelPointer});
}

}  // namespace hp::art
