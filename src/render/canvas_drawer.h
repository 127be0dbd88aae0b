#pragma once
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <set>
#include <string>

#include "platform/ui/placement.h"
#include "render/ui_painter.h"

namespace hp {

class Canvas;
struct CameraView;
class Engine;
class GameObject;
class Image;
class Slider;
class Scrollbar;
class SpriteAtlas;
class UiFonts;

// What the mouse is doing to the UI, for the pressed and hovered looks of buttons.
struct UiPointerState {
    const GameObject* hovered = nullptr;
    const GameObject* pressed = nullptr;
};

// Draws the canvases of the loaded scenes. World-space ones (floating health
// bars) come first, farthest first, facing the camera at their place in the
// scene. Screen-space ones follow, lowest sorting order first, each laid out
// for the window by its own scaler (its reference resolution matched to the
// window's width and height as the canvas says), as the UI hit testing lays
// them out: turned where their objects turn, clipped inside masks.
class CanvasDrawer {
public:
    CanvasDrawer(const SpriteAtlas& atlas, const UiFonts& fonts) : atlas_(atlas), fonts_(fonts) {}

    // `view` is the main camera's, or null when there is none.
    void draw(Engine& engine, glm::vec2 screen, const CameraView* view, UiPainter& painter,
              const UiPointerState& pointer);

private:
    struct Frame {
        float pixelsPerUnit;   // screen pixels per canvas unit at this object
        glm::vec4 tint{1.0f};  // pressed and hovered buttons
        bool greyed = false;   // inside a button that cannot be pressed
        float shadowDrop = 0;  // pixels; a pressable button's image casts a shadow this far down

        glm::vec4 shade(glm::vec4 color) const;
    };

    void drawWorldCanvas(const Canvas& canvas, const CameraView& view, glm::vec2 screen, UiPainter& painter);
    Affine2 toScreen(const Placement& placement) const;
    void drawObject(const GameObject& object, const Placement& placement, Frame frame, UiPainter& painter);
    void drawImage(const Image& image, const Rect& r, const Frame& frame, UiPainter& painter);
    void drawSlider(const Slider& slider, const Rect& r, const Frame& frame, UiPainter& painter);
    void drawScrollbar(const Scrollbar& bar, const Rect& r, const Frame& frame, UiPainter& painter);
    void drawSprite(const std::string& name, const Rect& r, glm::vec4 color, const Frame& frame, UiPainter& painter);
    Frame buttonLook(const GameObject& object, Frame frame) const;

    const SpriteAtlas& atlas_;
    const UiFonts& fonts_;
    float canvasScale_ = 1.0f;      // pixels per canvas unit
    glm::vec2 canvasOrigin_{0.0f};  // where the canvas's origin is on the screen
    UiPointerState pointer_;
    std::set<std::string> missingSprites_;  // told once each
};

}  // namespace hp
