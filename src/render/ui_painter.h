#pragma once
#include <imgui.h>

#include <glm/vec4.hpp>
#include <string_view>

#include "platform/ui/affine2.h"
#include "platform/ui/rect.h"
#include "platform/ui/text.h"

namespace hp {

struct SpriteFrame;

// Draws UI shapes into an ImGui draw list. Rectangles are in window pixels
// with the origin at the bottom-left, as the engine's screen points are, and
// pass through the current transform (a turned object's) on their way to the
// screen.
class UiPainter {
public:
    UiPainter(ImDrawList& list, float screenHeight, ImTextureID atlasTexture);

    void setTransform(const Affine2& toScreen) { toScreen_ = toScreen; }

    void fill(const Rect& r, glm::vec4 color, float rounding = 0.0f);
    // A sprite stretched over `r`; a sprite with a border keeps its edges
    // `pixelsPerUnit` times their size in the picture and stretches the middle.
    void sprite(const Rect& r, const SpriteFrame& frame, glm::vec4 color, float pixelsPerUnit);
    // The part of a sprite swept clockwise from twelve o'clock by `amount` of a turn.
    void radial(const Rect& r, const SpriteFrame& frame, float amount, glm::vec4 color);
    void text(const Rect& r, std::string_view text, ImFont& font, float pixels, TextAnchor alignment, glm::vec4 color);
    // Clips what follows to `r`; a turned one clips to the upright box around it.
    void pushClip(const Rect& r);
    void popClip();

private:
    ImVec2 point(glm::vec2 p) const {
        const glm::vec2 on = toScreen_.apply(p);
        return {on.x, screenHeight_ - on.y};
    }
    void quad(glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax, ImU32 color);
    void line(std::string_view text, ImFont& font, float pixels, glm::vec2 topLeft, ImU32 color);

    ImDrawList& list_;
    float screenHeight_;
    ImTextureID atlasTexture_;
    Affine2 toScreen_;
};

ImU32 packColor(glm::vec4 color);
// The rectangle with its corners in order, whatever the sign of its size.
Rect normalised(const Rect& r);

}  // namespace hp
