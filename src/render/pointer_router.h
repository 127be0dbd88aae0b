#pragma once
#include <deque>
#include <map>
#include <glm/vec2.hpp>
#include <optional>
#include <vector>

#include "platform/input.h"
#include "platform/object.h"
#include "render/window_events.h"

namespace hp {

class AdOverlay;
class Engine;
class GameObject;

// The mouse as the first finger, and a touch screen's fingers beside it. A
// press goes to the first that takes it: the ads on screen, then the top-most
// UI object under it (through the UI's own hit test and pointer calls), and
// only then the game as that finger's touch. Whoever took a finger's press
// gets its drags and its release, and the game sees none of a press that the
// UI or an ad took, neither as a touch nor as mouse movement. One exception:
// content that scrolls (a scroll bar or drag trigger, such as the store's
// carousel) is dragged as a finger is, a touch that the UI's finger path also
// follows, since such content settles only once no finger is down.
class PointerRouter {
public:
    static constexpr int finger = 0;  // the mouse's
    static constexpr float mouseAxisPerPixel = 0.1f;

    // Applies the queued events for the coming frame and hands the engine its
    // touches and mouse axes. A touch changes phase at most once a frame, so
    // a quick click is still seen as a press and then a release.
    void apply(Engine& engine, AdOverlay& ads, glm::vec2 screen);
    void queue(const PointerEvent& event) { pending_.push_back(event); }

    // The button under the mouse, and the one the mouse holds down.
    GameObject* hovered(Engine& engine, glm::vec2 screen) const;
    GameObject* pressedButton() const;

private:
    enum class Owner { none, ads, ui, game };
    struct Finger {
        Owner owner = Owner::none;
        Ref<GameObject> pressedHit;
        std::optional<Touch> touch;
        bool touchChanged = false;  // its phase changed in the frame being prepared
        glm::vec2 position{0.0f};
        glm::vec2 touchAtLastFrame{0.0f};
    };

    // False when the event must wait for the next frame.
    bool take(const PointerEvent& event, Engine& engine, AdOverlay& ads, glm::vec2 screen);
    void press(int id, glm::vec2 at, Engine& engine, AdOverlay& ads, glm::vec2 screen);
    void release(int id, glm::vec2 at, Engine& engine, glm::vec2 screen);
    void startFrame();
    std::vector<Touch> endFrame();
    const Finger& mouse() const { return fingers_.at(finger); }

    std::deque<PointerEvent> pending_;
    std::map<int, Finger> fingers_{{finger, Finger{}}};  // by id; the mouse's is always there
    glm::vec2 cursorAtLastFrame_{0.0f};
};

}  // namespace hp
