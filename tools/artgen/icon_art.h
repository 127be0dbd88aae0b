#pragma once
#include "artgen/canvas.h"

namespace hp::art {

// Symbols drawn in a 128 x 128 design box; place them with a transform.
constexpr float iconBox = 128.0f;

void drawStar(Canvas& c, bool earned);
void drawLock(Canvas& c);
void drawSpeaker(Canvas& c, bool on);
// Bigger amounts show more notes, coins and bolts.
void drawCashIcon(Canvas& c, int notes = 3);
void drawGoldIcon(Canvas& c, int stacked = 3);
void drawEnergyIcon(Canvas& c, int bolts = 1);
void drawShieldIcon(Canvas& c);
void drawCheck(Canvas& c);
void drawCross(Canvas& c, Rgba color, glm::vec2 centre, float half);

// Draws `draw` scaled from the design box into the square at origin.
template <class Draw>
void placeIcon(Canvas& c, glm::vec2 origin, float side, Draw draw) {
    c.pushTransform(Affine::fit(iconBox, origin, side));
    draw(c);
    c.popTransform();
}

}  // namespace hp::art
