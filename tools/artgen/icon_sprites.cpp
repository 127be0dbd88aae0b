/*
 * Registers the icon sprites by pairing each name with a drawing function, mostly from icon_art.h.
 * Those icons are 128 pixels square, the same as the design box, so they need no scaling. The
 * badge is laid out directly in its own 48 pixel square.
 */
#include "artgen/sprite_book.h"

#include "artgen/assembly.h"
#include "artgen/icon_art.h"
#include "artgen/palette.h"
#include "artgen/shapes.h"

namespace hp::art {
namespace {

namespace p = palette;

// Takes a plain function pointer, so a lambda passed here can't capture anything. Functions with
// extra parameters need a wrapping lambda even when those have defaults, since a pointer type
// doesn't carry default arguments.
SpriteRecipe icon(const char* name, void (*draw)(Canvas&)) { return {name, 128, 128, {}, draw}; }

void drawBadge(Canvas& c) {
    drawAssembly(c, {{circle({24, 24}, 20), p::red, {{circle({24, 20}, 14), withAlpha(p::goldLight, 0.25f)}}}}, 2);
    c.fill(roundedRect(21, 10, 6, 18, 3), p::cream);
    c.fill(circle({24, 35}, 3.5f), p::cream);
}

void drawClose(Canvas& c) {
    drawAssembly(c, {{circle({64, 64}, 56), p::red, {{ring({64, 64}, 56, 48), p::redDark}}}}, 3);
    drawCross(c, p::cream, {64, 64}, 24);
}

}  // namespace

void addIconSprites(std::vector<SpriteRecipe>& out) {
    out.push_back(icon("star_empty", [](Canvas& c) { drawStar(c, false); }));
    out.push_back(icon("star_full", [](Canvas& c) { drawStar(c, true); }));
    out.push_back(icon("lock", drawLock));
    out.push_back(icon("sound_on", [](Canvas& c) { drawSpeaker(c, true); }));
    out.push_back(icon("sound_off", [](Canvas& c) { drawSpeaker(c, false); }));
    out.push_back(icon("icon_cash", [](Canvas& c) { drawCashIcon(c); }));
    out.push_back(icon("icon_gold", [](Canvas& c) { drawGoldIcon(c); }));
    out.push_back(icon("icon_energy", [](Canvas& c) { drawEnergyIcon(c); }));
    out.push_back(icon("shield", drawShieldIcon));
    out.push_back(icon("check", drawCheck));
    out.push_back(icon("close", drawClose));
    out.push_back({"badge", 48, 48, {}, drawBadge});
}

}  // namespace hp::art
