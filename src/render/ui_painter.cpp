/*
 * Turns rectangles, sprites, swept sprites and wrapped text into ImGui draw list geometry. The
 * shape methods first put the rectangle's corners in order and lay the shape out upright with y
 * pointing up. The resulting points then go through point(), which applies the current transform
 * and flips y for ImGui, so the transform has to be set before the call it is meant for. Sprites
 * push the atlas texture and text pushes the font's own, and each pops it again when done.
 */
#include "render/ui_painter.h"

#include <imgui_internal.h>

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <glm/gtc/constants.hpp>
#include <vector>

#include "render/sprite_atlas.h"

namespace hp {
namespace {

// The three cuts of one axis of a nine-slice: sizes kept at the ends, scaled down together when they do not fit.
struct Cuts {
    // Band i lies between entries i and i + 1, in both arrays.
    float position[4];
    float uv[4];
};

// With a length of 30 and borders of 20 and 40 at scale 1, shrink is 0.5: the ends become 10 and
// 20 and the middle is left empty. The uv cuts keep the full borders, so squeezed ends still show
// their whole picture.
Cuts cutsOf(float low, float high, float uvLow, float uvHigh, float startBorder, float endBorder, float pictureSize,
            float pixelsPerUnit) {
    const float length = high - low;
    float start = startBorder * pixelsPerUnit;
    float end = endBorder * pixelsPerUnit;
    if (start + end > length && start + end > 0) {
        const float shrink = length / (start + end);
        start *= shrink;
        end *= shrink;
    }
    // Signed on purpose: when uvLow is the larger, as for a sprite's y axis, the cuts step
    // downwards from it.
    const float uvPerPixel = (uvHigh - uvLow) / pictureSize;
    return {{low, low + start, high - end, high},
            {uvLow, uvLow + startBorder * uvPerPixel, uvHigh - endBorder * uvPerPixel, uvHigh}};
}

// Where a ray from the centre at `angle` (clockwise from up) leaves the unit square -1..1.
glm::vec2 squareEdge(float angle) {
    const glm::vec2 d{std::sin(angle), std::cos(angle)};
    // The larger of |sin| and |cos| is never below about 0.7, so this cannot divide by zero. An
    // eighth of a turn gives the corner (1, 1).
    return d / std::max(std::abs(d.x), std::abs(d.y));
}

}  // namespace

// Clamping comes first so that a channel above 1 cannot spill out of its byte; adding a half
// rounds to nearest, so 0.5 becomes 128.
ImU32 packColor(glm::vec4 c) {
    const glm::vec4 v = glm::clamp(c, 0.0f, 1.0f) * 255.0f + 0.5f;
    return IM_COL32(static_cast<int>(v.r), static_cast<int>(v.g), static_cast<int>(v.b), static_cast<int>(v.a));
}

Rect normalised(const Rect& r) {
    const glm::vec2 lo = glm::min(r.min, r.max());
    return {lo, glm::abs(r.size)};
}

UiPainter::UiPainter(ImDrawList& list, float screenHeight, ImTextureID atlasTexture)
    : list_(list), screenHeight_(screenHeight), atlasTexture_(atlasTexture) {}

// The outline is built upright, top-left to bottom-right as ImGui expects,
// then each of its points goes through the transform.
void UiPainter::fill(const Rect& r, glm::vec4 color, float rounding) {
    const Rect n = normalised(r);
    list_.PathRect({n.min.x, screenHeight_ - n.max().y}, {n.max().x, screenHeight_ - n.min.y}, rounding);
    // Undoes the flip made for PathRect, since point() takes y upwards and flips it itself. It
    // moves every point in the list's path, so the path must be empty when fill starts.
    for (ImVec2& p : list_._Path) p = point({p.x, screenHeight_ - p.y});
    list_.PathFillConvex(packColor(color));
}

// Bottom-left and top-right corners in pixels; uvMin is the picture's top-left.
void UiPainter::quad(glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax, ImU32 color) {
    // Drops the bands of a nine-slice that were squeezed to nothing.
    if (max.x <= min.x || max.y <= min.y) return;
    list_.PushTextureID(atlasTexture_);
    list_.PrimReserve(6, 4);
    list_.PrimQuadUV(point({min.x, max.y}), point(max), point({max.x, min.y}), point(min), {uvMin.x, uvMin.y},
                     {uvMax.x, uvMin.y}, {uvMax.x, uvMax.y}, {uvMin.x, uvMax.y}, color);
    list_.PopTextureID();
}

void UiPainter::sprite(const Rect& r, const SpriteFrame& frame, glm::vec4 color, float pixelsPerUnit) {
    const Rect n = normalised(r);
    const ImU32 packed = packColor(color);
    if (!frame.sliced()) {
        quad(n.min, n.max(), frame.uvMin, frame.uvMax, packed);
        return;
    }
    // x runs left to right; y bottom to top on screen while the picture's v runs top to bottom.
    const Cuts x = cutsOf(n.min.x, n.max().x, frame.uvMin.x, frame.uvMax.x, frame.border.x, frame.border.z,
                          frame.size.x, pixelsPerUnit);
    // The low end is the bottom of the screen, so it takes uvMax.y and the bottom border, w; the
    // high end takes the top border, y.
    const Cuts y = cutsOf(n.min.y, n.max().y, frame.uvMax.y, frame.uvMin.y, frame.border.w, frame.border.y,
                          frame.size.y, pixelsPerUnit);
    // Row 0 is the bottom one. The v indices are swapped because quad wants the uv of the top-left
    // corner, which belongs to the upper cut, row + 1.
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            quad({x.position[col], y.position[row]}, {x.position[col + 1], y.position[row + 1]},
                 {x.uv[col], y.uv[row + 1]}, {x.uv[col + 1], y.uv[row]}, packed);
}

// A fan of triangles from the centre to the edge of the unit square, scaled to the rectangle, so a
// full turn covers the corners as well.
void UiPainter::radial(const Rect& r, const SpriteFrame& frame, float amount, glm::vec4 color) {
    if (amount <= 0) return;
    const Rect n = normalised(r);
    const glm::vec2 centre = n.min + n.size * 0.5f;
    const glm::vec2 half = n.size * 0.5f;
    const glm::vec2 uvCentre = (frame.uvMin + frame.uvMax) * 0.5f;
    const glm::vec2 uvHalf = (frame.uvMax - frame.uvMin) * 0.5f;
    const float sweep = glm::two_pi<float>() * std::min(amount, 1.0f);
    // A quarter turn takes 16 steps, a whole one 64, and a tiny one still 4.
    const int steps = std::max(4, static_cast<int>(sweep / glm::two_pi<float>() * 64));
    const ImU32 packed = packColor(color);
    list_.PushTextureID(atlasTexture_);
    // PrimVtx writes one vertex and one index, so both counts are three per step and must match
    // the loop below.
    list_.PrimReserve(steps * 3, steps * 3);
    for (int i = 0; i < steps; ++i) {
        const glm::vec2 a = squareEdge(sweep * static_cast<float>(i) / steps);
        const glm::vec2 b = squareEdge(sweep * static_cast<float>(i + 1) / steps);
        for (glm::vec2 s : {glm::vec2(0.0f), a, b}) {
            const glm::vec2 p = centre + s * half;
            const glm::vec2 uv = uvCentre + glm::vec2(s.x, -s.y) * uvHalf;
            list_.PrimVtx(point(p), {uv.x, uv.y}, packed);
        }
    }
    list_.PopTextureID();
}

// Breaks the text into lines first, because the height of the whole block decides where the first
// line goes.
void UiPainter::text(const Rect& r, std::string_view text, ImFont& font, float pixels, TextAnchor alignment,
                     glm::vec4 color) {
    const Rect n = normalised(r);
    const float wrapWidth = std::max(n.size.x, pixels);
    std::vector<std::string_view> lines;
    const char* end = text.data() + text.size();
    for (const char* at = text.data(); at < end;) {
        const char* lineEnd = std::find(at, end, '\n');
        const char* cut = font.CalcWordWrapPositionA(pixels / font.FontSize, at, lineEnd, wrapWidth);
        // When not even one character fits, takes one char anyway, or the loop would never end. On
        // an empty line it stays at lineEnd.
        if (cut == at) cut = std::min(lineEnd, at + 1);
        lines.emplace_back(at, static_cast<std::size_t>(cut - at));
        at = cut;
        while (at < lineEnd && *at == ' ') ++at;
        // Steps over the newline itself, so "a\n\nb" gives three lines with an empty one between,
        // while a newline at the very end adds none.
        if (at == lineEnd && lineEnd < end) ++at;
    }
    // The anchor's value counts through a grid of three columns, row by row from the top: 5 is
    // column 2, row 1, the right of the middle row.
    const int column = static_cast<int>(alignment) % 3;
    const int row = static_cast<int>(alignment) / 3;
    const float blockHeight = pixels * static_cast<float>(lines.size());
    // Y points up, so top is the upper edge of the first line. Two lines of 20 centred in a box
    // from 0 to 100 start at 70 and end at 30.
    float top = row == 0 ? n.max().y : row == 1 ? n.min.y + (n.size.y + blockHeight) * 0.5f : n.min.y + blockHeight;
    const ImU32 packed = packColor(color);
    for (std::string_view line : lines) {
        const float width = font.CalcTextSizeA(pixels, FLT_MAX, 0.0f, line.data(), line.data() + line.size()).x;
        const float left = column == 0   ? n.min.x
                           : column == 1 ? n.min.x + (n.size.x - width) * 0.5f
                                         : n.max().x - width;
        // The loop variable hides the method of the same name, hence this->.
        this->line(line, font, pixels, {std::round(left), std::round(top)}, packed);
        top -= pixels;
    }
}

// Glyph by glyph, so that turned text turns whole and is never cut short by a
// clip test made before the turn.
void UiPainter::line(std::string_view text, ImFont& font, float pixels, glm::vec2 topLeft, ImU32 color) {
    const float scale = pixels / font.FontSize;
    const char* end = text.data() + text.size();
    float x = topLeft.x;
    list_.PushTextureID(font.ContainerAtlas->TexID);
    for (const char* at = text.data(); at < end;) {
        unsigned int c = 0;
        at += ImTextCharFromUtf8(&c, at, end);
        if (c == 0) break;
        if (c == '\r') continue;
        const ImFontGlyph* glyph = font.FindGlyph(static_cast<ImWchar>(c));
        if (!glyph) continue;
        if (glyph->Visible) {
            // Glyph offsets run downwards from the top of the line, so Y1 gives the lower edge.
            const glm::vec2 low{x + glyph->X0 * scale, topLeft.y - glyph->Y1 * scale};
            const glm::vec2 high{x + glyph->X1 * scale, topLeft.y - glyph->Y0 * scale};
            list_.PrimReserve(6, 4);
            list_.PrimQuadUV(point({low.x, high.y}), point(high), point({high.x, low.y}), point(low),
                             {glyph->U0, glyph->V0}, {glyph->U1, glyph->V0}, {glyph->U1, glyph->V1},
                             {glyph->U0, glyph->V1}, color);
        }
        // Invisible glyphs such as spaces draw nothing but still move the pen.
        x += glyph->AdvanceX * scale;
    }
    list_.PopTextureID();
}

void UiPainter::pushClip(const Rect& r) {
    const Rect n = normalised(r);
    const ImVec2 corners[] = {point(n.min), point({n.max().x, n.min.y}), point(n.max()), point({n.min.x, n.max().y})};
    ImVec2 lo = corners[0], hi = corners[0];
    for (const ImVec2& c : corners) {
        lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
        hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
    }
    // The last argument intersects this with the clip already in force, so a nested clip can only
    // narrow it. Each push needs its popClip.
    list_.PushClipRect(lo, hi, true);
}

void UiPainter::popClip() { list_.PopClipRect(); }

}  // namespace hp
