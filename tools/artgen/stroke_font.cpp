/*
 * Sets text as pen strokes from a built-in glyph table. textPath measures the line with textWidth,
 * centres it, then scales each glyph's strokes from the 4 x 6 box and widens them with
 * strokePolyline. The pen weight is applied after scaling, so it is in output units and does not
 * grow with the height. Lower-case letters have no glyph.
 */
#include "artgen/stroke_font.h"

#include <map>
#include <stdexcept>
#include <string>

#include "artgen/shapes.h"
#include "artgen/stroke.h"

namespace hp::art {
namespace {

// Glyphs live in a 4 x 6 box, y down; each is a list of pen strokes.
constexpr float glyphWidth = 4.0f;
constexpr float glyphHeight = 6.0f;
using Glyph = std::vector<Contour>;

// The parts become one continuous stroke: the pen draws a straight line from the end of one part
// to the start of the next.
Contour join(std::initializer_list<Contour> parts) {
    Contour out;
    for (const Contour& part : parts) out.insert(out.end(), part.begin(), part.end());
    return out;
}

Contour arc(float cx, float cy, float rx, float ry, float from, float to) { return arcPoints({cx, cy}, rx, ry, from, to); }

Contour loop(float cx, float cy, float rx, float ry) { return arc(cx, cy, rx, ry, 0, 360); }

// The stem's arc starts at 270 degrees, at x = 3.9 - 3.7 = 0.2 and y = 4.2, exactly the bowl's
// leftmost point, 2 - 1.8. Moving one needs the other moved too.
Glyph six() { return {loop(2, 4.2f, 1.8f, 1.8f), arc(3.9f, 4.2f, 3.7f, 4.0f, 270, 345)}; }

Glyph rotatedHalfTurn(Glyph glyph) {
    for (Contour& stroke : glyph) {
        // Turns the glyph about the box's centre: (0.2, 4.2) becomes (3.8, 1.8). This makes the 9
        // from the 6.
        for (glm::vec2& p : stroke) p = glm::vec2(glyphWidth, glyphHeight) - p;
    }
    return glyph;
}

// The upper arc runs anticlockwise and ends at (2, 1.55 + 1.5); the lower starts at (2, 4.5 -
// 1.45). Both are (2, 3.05), so the curve has no kink or jump.
Contour letterS() { return join({arc(2, 1.55f, 1.9f, 1.5f, 70, -180), arc(2, 4.5f, 2, 1.45f, 0, 250)}); }

const std::map<char, Glyph>& glyphs() {
    // Built on the first call and kept for the whole run, so references returned by glyphFor stay
    // valid. Arc angles may pass 360 to keep the sweep in one direction: 290 to 490 ends at 130.
    static const std::map<char, Glyph> table = {
        {'0', {loop(2, 3, 1.9f, 3)}},
        {'1', {{{0.9f, 1.3f}, {2.2f, 0}, {2.2f, 6}}}},
        {'2', {join({arc(2, 2, 1.9f, 1.9f, 290, 490), {{0, 6}, {4, 6}}})}},
        {'3', {join({arc(2, 1.5f, 1.8f, 1.5f, 300, 540), arc(2, 4.5f, 2, 1.5f, 0, 240)})}},
        {'4', {{{3, 6}, {3, 0}, {0, 4.2f}, {4, 4.2f}}}},
        {'5', {join({{{3.7f, 0}, {0.5f, 0}, {0.3f, 2.8f}}, arc(1.9f, 4.1f, 2, 1.9f, 305, 600)})}},
        {'6', six()},
        {'7', {{{0, 0}, {4, 0}, {1.4f, 6}}}},
        {'8', {loop(2, 1.45f, 1.65f, 1.45f), loop(2, 4.4f, 1.95f, 1.6f)}},
        {'9', rotatedHalfTurn(six())},
        {'A', {{{0, 6}, {2, 0}, {4, 6}}, {{0.7f, 4}, {3.3f, 4}}}},
        {'B',
         {{{0, 0}, {0, 6}},
          join({{{0, 0}}, arc(2.4f, 1.5f, 1.5f, 1.5f, 0, 180), {{0, 3}}}),
          join({{{0, 3}}, arc(2.5f, 4.5f, 1.5f, 1.5f, 0, 180), {{0, 6}}})}},
        {'D', {join({{{0, 0}, {0, 6}}, arc(1.4f, 3, 2.6f, 3, 180, 0), {{0, 0}}})}},
        {'E', {{{4, 0}, {0, 0}, {0, 6}, {4, 6}}, {{0, 3}, {3, 3}}}},
        {'H', {{{0, 0}, {0, 6}}, {{4, 0}, {4, 6}}, {{0, 3}, {4, 3}}}},
        {'I', {{{2, 0}, {2, 6}}, {{1, 0}, {3, 0}}, {{1, 6}, {3, 6}}}},
        {'N', {{{0, 6}, {0, 0}, {4, 6}, {4, 0}}}},
        {'O', {loop(2, 3, 2.1f, 3)}},
        {'P', {join({{{0, 6}, {0, 0}}, arc(2.4f, 1.6f, 1.6f, 1.6f, 0, 180), {{0, 3.2f}}})}},
        {'S', {letterS()}},
        {'T', {{{0, 0}, {4, 0}}, {{2, 0}, {2, 6}}}},
        {'Y', {{{0, 0}, {2, 3}, {4, 0}}, {{2, 3}, {2, 6}}}},
        {'$', {letterS(), {{2, -0.7f}, {2, 6.7f}}}},
        {'+', {{{2, 1.4f}, {2, 4.6f}}, {{0.4f, 3}, {3.6f, 3}}}},
    };
    return table;
}

const Glyph& glyphFor(char c) {
    const auto found = glyphs().find(c);
    if (found == glyphs().end()) throw std::invalid_argument(std::string("no glyph for character '") + c + "'");
    return found->second;
}

}  // namespace

float textWidth(std::string_view text, const TextStyle& style) {
    // Without this, size() - 1 would wrap for empty text.
    if (text.empty()) return 0;
    const float scale = style.height / glyphHeight;
    // There is one gap fewer than letters: "1500" at height 24 and spacing 0.45 is 4 * 16 + 3 *
    // 10.8 = 96.4 wide.
    return text.size() * glyphWidth * scale + (text.size() - 1) * style.spacing * style.height;
}

Path textPath(std::string_view text, glm::vec2 centre, const TextStyle& style) {
    const float scale = style.height / glyphHeight;
    glm::vec2 origin = centre - glm::vec2(textWidth(text, style), style.height) / 2.0f;
    Path out;
    for (char c : text) {
        if (c != ' ') {
            // Each stroke is copied because its points are rewritten in place; the table must stay
            // unscaled.
            for (Contour stroke : glyphFor(c)) {
                for (glm::vec2& p : stroke) p = origin + p * scale;
                out.add(strokePolyline(stroke, style.weight));
            }
        }
        // Runs for spaces too, so a space is an empty cell of normal width.
        origin.x += glyphWidth * scale + style.spacing * style.height;
    }
    return out;
}

}  // namespace hp::art
