/*
 * Paints the full-picture backgrounds and a plain white tile. The menu scene is layered back to
 * front: sky, sun, three ridges, sandbags, then a darkening towards the corners. Its coordinates
 * assume the 640 x 360 given in its recipe, while drawSky reads the canvas size and so works at
 * other sizes.
 */
#include "artgen/sprite_book.h"

#include <cmath>
#include <random>

#include "artgen/palette.h"
#include "artgen/shapes.h"

namespace hp::art {
namespace {

namespace p = palette;

// A ridge line across the picture from a few summed waves.
Path ridge(float w, float h, float base, float height, float phase) {
    // The contour starts and ends at the bottom corners, so its closing edge runs along the
    // picture's base.
    Contour points{{0, h}};
    for (float x = 0; x <= w; x += 4) {
        // The weights 0.55, 0.3 and 0.15 add up to 1, so y stays within base plus or minus height:
        // 200 and 40 give 160 to 240.
        const float y = base - height * (0.55f * std::sin(x * 0.011f + phase) + 0.3f * std::sin(x * 0.027f + phase * 2.1f) +
                                         0.15f * std::sin(x * 0.063f + phase * 0.7f));
        points.push_back({x, y});
    }
    points.push_back({w, h});
    return Path(std::move(points));
}

void drawMenuBackground(Canvas& c) {
    const float w = 640, h = 360;
    c.fill(rect(0, 0, w, h), Paint::linear({0, 0}, {0, 230}, {{0, hex(0x2f3b4a)}, {0.55f, hex(0x9a7b5a)}, {1, hex(0xe7b86a)}}));
    c.fill(circle({468, 196}, 64), Paint::radial({468, 196}, 64, {{0, hex(0xfff0c0, 0.9f)}, {1, hex(0xffd080, 0)}}));
    c.fill(circle({468, 196}, 26), hex(0xfff2c8));
    c.fill(ridge(w, h, 200, 40, 0.4f), hex(0x5a5a4e));
    c.fill(ridge(w, h, 236, 26, 2.2f), hex(0x6b6340));
    c.fill(ridge(w, h, 272, 14, 4.1f), Paint::vertical(250, 360, p::sandDark, darker(p::sandDark, 0.4f)));
    for (int row = 0; row < 3; ++row) {
        // Even rows start at x = 0 and odd ones at -24, half the 48 pitch, which staggers the
        // joints like brickwork. Rows are 20 apart but bags 24 tall, so each row overlaps the one
        // above by 4.
        const float y = 300 + row * 20.0f, shift = row % 2 ? 0.0f : 24.0f;
        for (float x = -24 + shift; x < w; x += 48) {
            const Path bag = roundedRect(x, y, 46, 24, 11);
            c.fill(bag, p::ink);
            c.fill(roundedRect(x + 2, y + 2, 42, 20, 9), Paint::vertical(y, y + 24, p::sand, p::sandDark));
        }
    }
    c.fill(rect(0, 0, w, h), Paint::radial({w / 2, h / 2}, 380, {{0.6f, hex(0, 0)}, {1, hex(0, 0.45f)}}));
}

void drawSky(Canvas& c, Rgba top, Rgba horizon, int stars) {
    const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    c.fill(rect(0, 0, w, h), Paint::vertical(0, h, top, horizon));
    // The fixed seed repeats the same stars on each run with the same library. Each star consumes
    // four numbers, so adding a draw inside the loop moves the stars after it.
    std::mt19937 rng(0x5ca1ab1e);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    for (int i = 0; i < stars; ++i) {
        c.fill(circle({unit(rng) * w, unit(rng) * h * 0.7f}, 0.6f + unit(rng)), hex(0xffffff, 0.5f + 0.5f * unit(rng)));
    }
}

}  // namespace

void addSceneSprites(std::vector<SpriteRecipe>& out) {
    out.push_back({"menu_background", 640, 360, {}, drawMenuBackground});
    out.push_back({"sky_day", 32, 256, {}, [](Canvas& c) { drawSky(c, hex(0x3d7fc4), hex(0xcfe4f0), 0); }});
    out.push_back({"sky_dusk", 32, 256, {}, [](Canvas& c) { drawSky(c, hex(0x2c2a4a), hex(0xf0a060), 0); }});
    out.push_back({"sky_night", 32, 256, {}, [](Canvas& c) { drawSky(c, hex(0x05081a), hex(0x1c3450), 14); }});
    out.push_back({"white", 8, 8, {}, [](Canvas& c) { c.fill(rect(0, 0, 8, 8), hex(0xffffff)); }});
}

}  // namespace hp::art
