#pragma once
#include <glm/vec2.hpp>
#include <vector>

namespace hp {

// What the player did to the window since the last frame, in order.
struct PointerEvent {
    enum class Kind { press, move, release };
    Kind kind;
    glm::vec2 position;  // framebuffer pixels, origin bottom-left
    int finger = 0;      // the mouse is finger 0; a touch screen numbers its fingers
};

struct KeyEvent {
    int code;  // the engine's key code
    bool down;
};

struct WindowEvents {
    std::vector<PointerEvent> pointer;
    std::vector<KeyEvent> keys;

    void clear() {
        pointer.clear();
        keys.clear();
    }
};

}  // namespace hp
