/*
 * Draws two headline banners and a logo, each layered from shadow through ink to a coloured face.
 * The plates are painted first, then drawTitle puts the lettering on top, so both share one text
 * style. Coordinates are fixed to the canvas sizes in addTitleSprites and must change together
 * with them.
 */
#include "artgen/sprite_book.h"

#include "artgen/palette.h"
#include "artgen/shapes.h"
#include "artgen/stroke_font.h"

namespace hp::art {
namespace {

namespace p = palette;

// Gold capitals with a heavy ink edge and a soft shadow.
void drawTitle(Canvas& c, std::string_view text, glm::vec2 centre, TextStyle style) {
    TextStyle edge = style;
    // A pen 9 wider shows 4.5 of ink on each side of the gold strokes. Only the weight differs, so
    // the letters stay aligned.
    edge.weight += 9;
    c.dropShadow(textPath(text, centre, edge), {2, 5}, 8, p::shadow);
    c.fill(textPath(text, centre, edge), p::ink);
    c.fill(textPath(text, centre, style),
           Paint::linear({0, centre.y - style.height / 2}, {0, centre.y + style.height / 2},
                         {{0, p::goldLight}, {0.5f, p::gold}, {0.55f, p::goldDark}, {1, p::gold}}));
}

void drawBanner(Canvas& c, std::string_view text, Rgba band) {
    for (float side : {1.0f, -1.0f}) {
        // Mirrors about the middle of the 512-wide canvas: x = 6 goes to 506. Tails come before
        // the front panel, which covers their inner ends from x = 44 to 70.
        const Affine mirror = side > 0 ? Affine{} : Affine::translate({512, 0}) * Affine::scale(-1, 1);
        const Path tail = polygon({{6, 40}, {70, 40}, {70, 112}, {6, 112}, {26, 76}}).transformed(mirror);
        c.fill(tail, p::ink);
        c.fill(polygon({{12, 44}, {66, 44}, {66, 108}, {12, 108}, {30, 76}}).transformed(mirror), darker(band, 0.4f));
    }
    const Path front = polygon({{44, 24}, {468, 24}, {468, 98}, {44, 98}});
    c.dropShadow(front, {0, 6}, 8, p::shadow);
    c.fill(front, p::ink);
    c.fill(polygon({{48, 28}, {464, 28}, {464, 94}, {48, 94}}), Paint::vertical(28, 94, lighter(band, 0.25f), darker(band, 0.3f)));
    c.fill(rect(48, 32, 416, 3), withAlpha(p::goldLight, 0.8f));
    c.fill(rect(48, 87, 416, 3), withAlpha(p::goldLight, 0.8f));
    drawTitle(c, text, {256, 61}, {40, 9, 0.4f});
}

void drawLogo(Canvas& c) {
    const Path plate = polygon({{30, 26}, {482, 26}, {500, 96}, {482, 166}, {30, 166}, {12, 96}});
    c.dropShadow(plate, {0, 6}, 10, p::shadow);
    c.fill(plate, p::ink);
    c.fill(polygon({{35, 31}, {477, 31}, {494, 96}, {477, 161}, {35, 161}, {18, 96}}),
           Paint::vertical(31, 161, p::oliveLight, p::oliveDark));
    c.fill(rect(35, 132, 442, 10), withAlpha(p::sand, 0.5f));
    const TextStyle style{46, 10, 0.3f};
    const glm::vec2 centre(256, 90);
    drawTitle(c, "HIDEPOINT", centre, style);
    // One letter's advance, matching textPath: 46 * 4 / 6 + 0.3 * 46 = 44.47.
    const float letter = style.height * 4 / 6 + style.spacing * style.height;
    // Centres the ring on the letter O at index 5: the text's left edge, plus five advances, plus
    // half a glyph, which is height / 3. Here that is 62.8 + 222.3 + 15.3 = 300.5. Changing the
    // text means changing the index.
    const glm::vec2 o(centre.x - textWidth("HIDEPOINT", style) / 2 + 5 * letter + style.height / 3, centre.y);
    c.fill(ring(o, 40, 35), withAlpha(p::red, 0.9f));
    // One tick above the centre, reaching from 48 to 32 and so crossing the ring, is turned in
    // quarter steps.
    for (int i = 0; i < 4; ++i) c.fill(rect(o.x - 2, o.y - 48, 4, 16).transformed(Affine::rotateAbout(90.0f * i, o)), withAlpha(p::red, 0.9f));
}

}  // namespace

void addTitleSprites(std::vector<SpriteRecipe>& out) {
    out.push_back({"headshot_banner", 512, 128, {}, [](Canvas& c) { drawBanner(c, "HEADSHOT", p::red); }});
    out.push_back({"bodyshot_banner", 512, 128, {}, [](Canvas& c) { drawBanner(c, "BODYSHOT", p::olive); }});
    out.push_back({"logo", 512, 192, {}, drawLogo});
}

}  // namespace hp::art
