/*
 * Walks the canvases' object trees and issues painter calls for their images, texts, sliders and
 * scroll bars. For each root canvas it first sets canvasScale_ and canvasOrigin_, which drawObject
 * uses to turn canvas units into pixels, so both must be set before the walk begins. A Frame goes
 * down the tree by value and carries the look of a button to everything inside it, without
 * touching its siblings. Parents are painted before their children, and masks wrap the children in
 * a clip. The atlas and fonts are held by reference and must outlive the drawer.
 */
#include "render/canvas_drawer.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <optional>
#include <vector>

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_layout.h"
#include "platform/ui/image.h"
#include "platform/ui/mask.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scrollbar.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "render/camera_view.h"
#include "render/sprite_atlas.h"
#include "render/ui_fonts.h"

namespace hp {
namespace {

glm::vec4 rgba(const Color& c) { return {c.r, c.g, c.b, c.a}; }

// The first component of this type that is active and enabled, or null. A disabled one is passed
// over in favour of a later enabled one on the same object.
template <class T>
const T* live(const GameObject& o) {
    for (const T* c : o.getComponents<T>())
        if (c->isActiveAndEnabled()) return c;
    return nullptr;
}

struct Canvases {
    std::vector<const Canvas*> world;
    std::vector<const Canvas*> overlay;
};

Canvases canvasesOf(Engine& engine) {
    Canvases out;
    engine.forEachLoadedObject([&](GameObject& o) {
        const Canvas* canvas = live<Canvas>(o);
        // Nested canvases are left out here because drawObject reaches them as children of their
        // root; collecting them too would draw them twice. Every render mode other than overlay
        // goes into the world list.
        if (canvas && CanvasLayout::rootCanvasOf(o) == canvas)
            (canvas->renderMode == RenderMode::screenSpaceOverlay ? out.overlay : out.world).push_back(canvas);
        return false;
    });
    // Stable, so canvases of equal sorting order keep the order in which they were found.
    std::ranges::stable_sort(out.overlay,
                             [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return out;
}

// Where a world point is on the screen, with its depth; nothing behind the camera.
std::optional<glm::vec3> onScreen(const CameraView& view, glm::vec3 world, glm::vec2 screen) {
    const glm::vec4 clip = view.viewProjection() * glm::vec4(world, 1.0f);
    // For a point at or behind the eye, w is near zero or negative, and dividing by it would blow
    // up or mirror the position.
    if (clip.w <= 1e-3f) return std::nullopt;
    // The division gives -1 to 1 across the screen, which is then mapped to 0 to 1 and to pixels,
    // so 0 lands in the middle.
    return glm::vec3((glm::vec2(clip) / clip.w * 0.5f + 0.5f) * screen, clip.w);
}

// The largest rectangle of the sprite's proportions centred in `r`.
Rect fitted(const Rect& r, glm::vec2 spriteSize) {
    const Rect n = normalised(r);
    if (spriteSize.x <= 0 || spriteSize.y <= 0 || n.size.x <= 0 || n.size.y <= 0) return n;
    // The tighter side decides. A 100 by 50 sprite in a 200 by 200 rectangle gets scale 2 and
    // becomes 200 by 100, with 50 pixels free above and below.
    const float scale = std::min(n.size.x / spriteSize.x, n.size.y / spriteSize.y);
    const glm::vec2 size = spriteSize * scale;
    return {n.min + (n.size - size) * 0.5f, size};
}

bool isHorizontal(SlideDirection d) { return d == SlideDirection::leftToRight || d == SlideDirection::rightToLeft; }
bool isReversed(SlideDirection d) { return d == SlideDirection::rightToLeft || d == SlideDirection::topToBottom; }

// The part of `r` from its low end (as the direction runs) covering shares `from`..`to` of its length.
Rect span(const Rect& r, SlideDirection d, float from, float to) {
    // Mirrors the shares for directions that run towards lower coordinates: 0 to 0.25 from right
    // to left becomes 0.75 to 1 of the rectangle.
    if (isReversed(d)) {
        std::swap(from, to);
        from = 1 - from;
        to = 1 - to;
    }
    const int axis = isHorizontal(d) ? 0 : 1;
    Rect out = r;
    out.min[axis] = r.min[axis] + r.size[axis] * from;
    out.size[axis] = r.size[axis] * (to - from);
    return out;
}

// A strip across the middle of `r`, `share` of its thickness.
Rect track(const Rect& r, SlideDirection d, float share) {
    const int across = isHorizontal(d) ? 1 : 0;
    Rect out = r;
    out.size[across] = r.size[across] * share;
    out.min[across] = r.min[across] + (r.size[across] - out.size[across]) * 0.5f;
    return out;
}

}  // namespace

// Greyed: drained of colour, darker and partly see-through.
glm::vec4 CanvasDrawer::Frame::shade(glm::vec4 color) const {
    const glm::vec4 c = color * tint;
    if (!greyed) return c;
    // A weighted brightness, lowered to 60 percent: opaque white becomes a grey of 0.6 with alpha
    // 0.7.
    const float grey = (0.3f * c.r + 0.59f * c.g + 0.11f * c.b) * 0.6f;
    return {grey, grey, grey, c.a * 0.7f};
}

void CanvasDrawer::draw(Engine& engine, glm::vec2 screen, const CameraView* view, UiPainter& painter,
                        const UiPointerState& pointer) {
    // Kept for buttonLook, which compares it with each button's object during the walk.
    pointer_ = pointer;
    Canvases canvases = canvasesOf(engine);
    if (view) {
        const auto depth = [&](const Canvas* c) { return glm::distance(view->position, c->transform()->position()); };
        // There is no depth test among canvases here, so nearer ones must be painted later to
        // cover those behind.
        std::ranges::stable_sort(canvases.world, [&](const Canvas* a, const Canvas* b) { return depth(a) > depth(b); });
        for (const Canvas* canvas : canvases.world) drawWorldCanvas(*canvas, *view, screen, painter);
    }
    // World canvases leave their own origin behind; overlay canvases start at the window's corner.
    canvasOrigin_ = glm::vec2(0.0f);
    for (const Canvas* canvas : canvases.overlay) {
        canvasScale_ = canvas->scaleFactor(screen);
        drawObject(*canvas->gameObject(), canvas->placement(screen), Frame{canvasScale_}, painter);
    }
    painter.setTransform({});  // what is drawn after the canvases stands upright
}

// A canvas in the scene: its own rectangle around its object, one canvas unit
// a unit of the object's space, turned to face the camera.
void CanvasDrawer::drawWorldCanvas(const Canvas& canvas, const CameraView& view, glm::vec2 screen, UiPainter& painter) {
    const GameObject& object = *canvas.gameObject();
    const RectTransform* rect = object.getComponent<RectTransform>();
    // A canvas object without a RectTransform counts as 100 by 100 units, centred on its position.
    const glm::vec2 size = rect ? rect->sizeDelta : glm::vec2(100.0f);
    const glm::vec2 pivot = rect ? rect->pivot : glm::vec2(0.5f);
    const Transform& t = object.transform();
    const std::optional<glm::vec3> origin = onScreen(view, t.position(), screen);
    // A second point one canvas unit to the camera's right. Its distance on the screen from the
    // origin is the number of pixels per unit, which shrinks as the canvas moves away.
    const std::optional<glm::vec3> unit = onScreen(view, t.position() + view.right * t.lossyScale().x, screen);
    if (!origin || !unit) return;
    canvasOrigin_ = glm::vec2(*origin);
    canvasScale_ = glm::distance(glm::vec2(*origin), glm::vec2(*unit));
    if (canvasScale_ <= 1e-4f) return;
    // The rectangle is laid around the pivot: 100 units with pivot 0.5 run from -50 to 50.
    drawObject(object, Placement{Rect{-size * pivot, size}}, Frame{canvasScale_}, painter);
}

// The canvas's map from an object's frame, in the pixels of an upright canvas on the screen.
Affine2 CanvasDrawer::toScreen(const Placement& placement) const {
    const Affine2& turn = placement.toCanvas;
    // The turn is in canvas units around the canvas origin, but the painter works in pixels. With
    // pixel q = origin + scale * p, the turned point is linear * (q - origin) + origin + offset *
    // scale, which is regrouped here into one linear part and one offset.
    return {turn.linear, canvasOrigin_ - turn.linear * canvasOrigin_ + turn.offset * canvasScale_};
}

void CanvasDrawer::drawObject(const GameObject& object, const Placement& placement, Frame frame, UiPainter& painter) {
    // The upright rectangle in pixels; the turn is left to the painter's transform. That transform
    // has to be set before anything of this object is painted, because the previously drawn object
    // left its own.
    const Rect r{canvasOrigin_ + placement.rect.min * canvasScale_, placement.rect.size * canvasScale_};
    painter.setTransform(toScreen(placement));
    // Text and sprite borders need one scale, so uneven scales are averaged geometrically: 4 by 1
    // counts as 2. The absolute value keeps mirrored objects from giving the root of a negative
    // number.
    frame.pixelsPerUnit = canvasScale_ * std::sqrt(std::abs(placement.scale.x * placement.scale.y));
    if (live<Button>(object)) frame = buttonLook(object, frame);
    const Mask* mask = live<Mask>(object);
    const Image* image = live<Image>(object);
    // A mask may hide its own graphic and still clip its children.
    if (image && (!mask || mask->showMaskGraphic)) drawImage(*image, r, frame, painter);
    // Only the button's own image casts the shadow; the tint and the greying stay in the frame for
    // its children.
    frame.shadowDrop = 0;
    if (const Slider* slider = live<Slider>(object)) drawSlider(*slider, r, frame, painter);
    if (const Scrollbar* bar = live<Scrollbar>(object)) drawScrollbar(*bar, r, frame, painter);
    if (const Text* text = live<Text>(object); text && !text->text.empty()) {
        const float pixels = static_cast<float>(text->fontSize) * frame.pixelsPerUnit;
        if (pixels >= 1.0f)
            painter.text(r, text->text, *fonts_.forSize(pixels), pixels, text->alignment,
                         frame.shade(rgba(text->color)));
    }
    // Pushed after the object's own image and text, so only children are clipped, and while this
    // object's transform is still set. Each push needs its pop below, or the clip would stay on
    // for later objects.
    if (mask) painter.pushClip(r);
    for (const auto& child : object.children())
        if (child->activeInHierarchy()) drawObject(*child, CanvasLayout::placeChild(*child, placement), frame, painter);
    if (mask) painter.popClip();
}

// Buttons cast a shadow, darken while pressed, brighten under the mouse, and
// grey out with everything on them when not interactable.
CanvasDrawer::Frame CanvasDrawer::buttonLook(const GameObject& object, Frame frame) const {
    // Checked first, so a disabled button shows neither the pressed nor the hovered look. The
    // caller has already made sure that a live button exists.
    if (!live<Button>(object)->isInteractable()) {
        frame.greyed = true;
        return frame;
    }
    // Returns before the shadow is set, so a pressed button loses its shadow and looks pushed in.
    if (pointer_.pressed == &object) {
        frame.tint *= glm::vec4(0.72f, 0.72f, 0.72f, 1.0f);
        return frame;
    }
    frame.shadowDrop = std::max(2.0f, 5.0f * frame.pixelsPerUnit);
    if (pointer_.hovered == &object) frame.tint *= glm::vec4(1.12f, 1.12f, 1.12f, 1.0f);
    return frame;
}

void CanvasDrawer::drawSprite(const std::string& name, const Rect& r, glm::vec4 color, const Frame& frame,
                              UiPainter& painter) {
    if (const SpriteFrame* sprite = name.empty() ? nullptr : atlas_.find(name)) {
        painter.sprite(r, *sprite, color, frame.pixelsPerUnit);
        return;
    }
    // The insert succeeds only the first time a name is seen, so a missing sprite is logged once
    // and not on every frame. An empty name is a plain rectangle by intent and logs nothing.
    if (!name.empty() && missingSprites_.insert(name).second)
        Debug::log("Window: no sprite \"" + name + "\" in the atlas; drawn as a plain rectangle");
    painter.fill(r, color);
}

void CanvasDrawer::drawImage(const Image& image, const Rect& r, const Frame& frame, UiPainter& painter) {
    const glm::vec4 color = frame.shade(rgba(image.color));
    if (color.a <= 0.0f) return;
    const SpriteFrame* sprite = image.sprite.empty() ? nullptr : atlas_.find(image.sprite.name);
    const Rect area = image.preserveAspect && sprite ? fitted(r, sprite->size) : normalised(r);
    // Painted before the image so that it lies beneath it. Its alpha follows the image's, so a
    // half-transparent image casts a shadow half as strong.
    if (frame.shadowDrop > 0) {
        const Rect shadow{area.min - glm::vec2(0, frame.shadowDrop), area.size};
        drawSprite(image.sprite.name, shadow, {0, 0, 0, 0.35f * color.a}, frame, painter);
    }
    const float amount = image.fillAmount;
    switch (image.fillMethod) {
        case FillMethod::none:
            drawSprite(image.sprite.name, area, color, frame, painter);
            return;
        case FillMethod::radial:
            // Without a sprite there is nothing to cut a sector from, so the amount is shown as a
            // bar growing from the left.
            if (sprite)
                painter.radial(area, *sprite, amount, color);
            else
                drawSprite(image.sprite.name, span(area, SlideDirection::leftToRight, 0, amount), color, frame,
                           painter);
            return;
        case FillMethod::horizontal:
        case FillMethod::vertical: {
            if (amount <= 0.0f) return;
            const auto direction =
                image.fillMethod == FillMethod::horizontal ? SlideDirection::leftToRight : SlideDirection::bottomToTop;
            // Clipping reveals part of the full-size sprite instead of squeezing it: at 0.25 of a
            // 200 pixel wide area, 50 pixels show, unscaled.
            painter.pushClip(span(area, direction, 0, amount));
            drawSprite(image.sprite.name, area, color, frame, painter);
            painter.popClip();
            return;
        }
    }
}

void CanvasDrawer::drawSlider(const Slider& slider, const Rect& r, const Frame& frame, UiPainter& painter) {
    const Rect n = normalised(r);
    const float range = slider.maxValue - slider.minValue;
    // Equal limits would divide by zero, so the knob then rests at the low end. A value of 3
    // between 1 and 5 gives 0.5.
    const float t = range == 0.0f ? 0.0f : (slider.value - slider.minValue) / range;
    const Rect groove = track(n, slider.direction, 0.4f);
    drawSprite("slider_track", groove, frame.shade(glm::vec4(1.0f)), frame, painter);
    drawSprite("bar_fill", span(groove, slider.direction, 0, t), frame.shade(glm::vec4(1.0f)), frame, painter);
    const float knob = isHorizontal(slider.direction) ? n.size.y : n.size.x;
    // An empty span marks the point at share t and takes care of reversed directions: 0.25 from
    // right to left on 200 pixels lies at 150.
    const Rect at = span(n, slider.direction, t, t);
    const glm::vec2 centre = at.min + at.size * 0.5f;
    drawSprite("slider_knob", {centre - glm::vec2(knob * 0.5f), glm::vec2(knob)}, frame.shade(glm::vec4(1.0f)), frame,
               painter);
}

// A scroll bar's own image is its track: the handle is drawn inside it, and a
// bar whose track is invisible (content that scrolls itself) shows nothing.
void CanvasDrawer::drawScrollbar(const Scrollbar& bar, const Rect& r, const Frame& frame, UiPainter& painter) {
    const Image* trackImage = live<Image>(*bar.gameObject());
    if (!trackImage || trackImage->color.a <= 0.0f) return;
    // The value moves the handle only through the space it leaves free, so it stays inside the
    // track. With size 0.2, value 0.5 covers 0.4 to 0.6 and value 1 covers 0.8 to 1.
    const float at = bar.value * (1 - bar.size);
    const Rect handle = track(span(normalised(r), bar.direction, at, at + bar.size), bar.direction, 0.7f);
    const float thickness = isHorizontal(bar.direction) ? handle.size.y : handle.size.x;
    painter.fill(handle, frame.shade({0.92f, 0.92f, 0.92f, 0.9f}), thickness * 0.5f);
}

}  // namespace hp
