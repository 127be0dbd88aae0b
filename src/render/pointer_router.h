#pragma once
#include <deque>
#include <glm/vec2.hpp>
#include <optional>

#include "platform/input.h"
#include "platform/object.h"
#include "render/window_events.h"

namespace hp {

class AdOverlay;
class Engine;
class GameObject;

// The mouse as the first finger. A press goes to the first that takes it: the
// ads on screen, then the top-most UI object under it (through the UI's own
// hit test and pointer calls), and only then the game as touch 0. Whoever took
// the press gets its drags and its release, and the game sees none of a press
// that the UI or an ad took, neither as a touch nor as mouse movement. One
// exception: content that scrolls (a scroll bar or drag trigger, such as the
// store's carousel) is dragged as a finger is, a touch that the UI's finger
// path also follows, since such content settles only once no finger is down.
class PointerRouter {
public:
    static constexpr int finger = 0;
    static constexpr float mouseAxisPerPixel = 0.1f;

    // Applies the queued events for the coming frame and hands the engine its
    // touches and mouse axes. A touch changes phase at most once a frame, so
    // a quick click is still seen as a press and then a release.
    void apply(Engine& engine, AdOverlay& ads, glm::vec2 screen);
    void queue(const PointerEvent& event) { pending_.push_back(event); }

    // The button under the cursor, and the one the mouse holds down.
    GameObject* hovered(Engine& engine, glm::vec2 screen) const;
    GameObject* pressedButton() const;

private:
    enum class Owner { none, ads, ui, game };

    // False when the event must wait for the next frame.
    bool take(const PointerEvent& event, Engine& engine, AdOverlay& ads, glm::vec2 screen);
    void press(glm::vec2 at, Engine& engine, AdOverlay& ads, glm::vec2 screen);
    void release(glm::vec2 at, Engine& engine, glm::vec2 screen);

    std::deque<PointerEvent> pending_;
    Owner owner_ = Owner::none;
    Ref<GameObject> pressedHit_;
    std::optional<Touch> touch_;
    bool touchChanged_ = false;  // its phase changed in the frame being prepared
    glm::vec2 cursor_{0.0f};
    glm::vec2 cursorAtLastFrame_{0.0f};
    glm::vec2 touchAtLastFrame_{0.0f};
};

}  // namespace hp
