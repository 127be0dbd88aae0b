#pragma once
#include <glm/vec2.hpp>

#include "platform/component.h"
#include "platform/reflect.h"
#include "platform/ui/placement.h"

namespace hp {

enum class RenderMode { screenSpaceOverlay, worldSpace };

template <>
struct EnumNames<RenderMode> {
    static constexpr std::pair<std::string_view, RenderMode> list[] = {
        {"screenSpaceOverlay", RenderMode::screenSpaceOverlay}, {"worldSpace", RenderMode::worldSpace}};
};

// The root of a UI tree. An overlay canvas covers the screen and is laid out in
// canvas units: the reference resolution, stretched to the screen's aspect
// ratio by a blend of width and height matching. World-space canvases (the
// floating health bars) take no pointer events.
class Canvas : public Component {
public:
    RenderMode renderMode = RenderMode::screenSpaceOverlay;
    glm::vec2 referenceResolution{1280.0f, 720.0f};
    // 0 keeps the reference width on every screen, 1 the height; in between blends the two.
    float matchWidthOrHeight = 0.5f;
    int sortingOrder = 0;  // higher is drawn over lower

    float scaleFactor(glm::vec2 screenSize) const;  // screen pixels per canvas unit
    glm::vec2 size(glm::vec2 screenSize) const;     // in canvas units
    Placement placement(glm::vec2 screenSize) const;

    void onEnable() override;
    void onDisable() override;

    static void reflect(Reflect<Canvas>& r);
};

}  // namespace hp
