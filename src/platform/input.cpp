/*
 * Turns what the host reports at any moment into input that stays fixed for a frame. The setters
 * write host-side state alone, and latchFrame copies it into the frame-side state that the queries
 * read. Key edges come from comparing two successive latches, so the latch has to run once per
 * frame, before game code asks.
 */
#include "platform/input.h"

#include "platform/engine.h"

namespace hp {

void InputSystem::setTouches(std::vector<Touch> touches) {
    hostTouches_ = std::move(touches);
    touchesFresh_ = true;
}

void InputSystem::setAxis(const std::string& name, float value) {
    hostAxes_[name] = value;
    axesFresh_ = true;
}

void InputSystem::setKey(int code, bool down) {
    if (down) hostKeys_.insert(code);
    else hostKeys_.erase(code);
}

void InputSystem::latchFrame() {
    if (!touchesFresh_) {
        // A touch held over several frames: it has begun, keeps moving by its
        // delta, and an ended touch is gone after its frame.
        std::erase_if(hostTouches_, [](const Touch& t) {
            return t.phase == TouchPhase::ended || t.phase == TouchPhase::canceled;
        });
        for (Touch& t : hostTouches_) {
            // A touch at x 100 with delta 5 that the host does not report again is at 105 on the
            // next latch, then at 110.
            t.position += t.deltaPosition;
            const bool moving = t.deltaPosition != glm::vec2(0);
            t.phase = moving ? TouchPhase::moved : TouchPhase::stationary;
        }
    }
    touchesFresh_ = false;
    frameTouches_ = hostTouches_;
    if (axesFresh_) frameAxes_ = hostAxes_;
    axesFresh_ = false;

    // Both sets compare against the previous latch, so held_ must be replaced last. With 27 held
    // before and only 97 down now, pressed_ gets 97 and released_ gets 27.
    pressed_.clear();
    released_.clear();
    for (int code : hostKeys_)
        if (!held_.count(code)) pressed_.insert(code);
    for (int code : held_)
        if (!hostKeys_.count(code)) released_.insert(code);
    held_ = hostKeys_;
}

float InputSystem::axis(std::string_view name) const {
    for (const auto& [key, value] : frameAxes_)
        if (key == name) return value;
    return 0;
}

int Input::touchCount() { return Engine::current().input().touchCount(); }
Touch Input::getTouch(int index) { return Engine::current().input().touch(index); }
float Input::getAxis(std::string_view name) { return Engine::current().input().axis(name); }
bool Input::getKey(int code) { return Engine::current().input().key(code); }
bool Input::getKeyDown(int code) { return Engine::current().input().keyDown(code); }
bool Input::getKeyUp(int code) { return Engine::current().input().keyUp(code); }
void Input::setCursorVisible(bool visible) { Engine::current().input().cursorVisible = visible; }
void Input::setCursorLocked(bool locked) { Engine::current().input().cursorLocked = locked; }

}  // namespace hp
