#pragma once
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <glm/vec2.hpp>

namespace hp {

enum class TouchPhase { began, moved, stationary, ended, canceled };

struct Touch {
    int fingerId = 0;
    glm::vec2 position{0};
    glm::vec2 deltaPosition{0};  // movement since the previous frame, in pixels
    TouchPhase phase = TouchPhase::began;
};

namespace KeyCode {
inline constexpr int escape = 27;  // the back key
inline constexpr int a = 97;       // the attack key
}  // namespace KeyCode

// What the host reports (window or console) is latched once per frame, so
// every component sees the same input during one frame.
class InputSystem {
public:
    // Host side.
    void setTouches(std::vector<Touch> touches);  // held until changed
    void setAxis(const std::string& name, float value);
    void setKey(int code, bool down);
    void latchFrame();

    // Game side.
    int touchCount() const { return static_cast<int>(frameTouches_.size()); }
    const Touch& touch(int index) const { return frameTouches_.at(static_cast<std::size_t>(index)); }
    const std::vector<Touch>& touches() const { return frameTouches_; }
    float axis(std::string_view name) const;
    bool key(int code) const { return held_.count(code) != 0; }
    bool keyDown(int code) const { return pressed_.count(code) != 0; }
    bool keyUp(int code) const { return released_.count(code) != 0; }
    bool anyKeyDownOrUp() const { return !pressed_.empty() || !released_.empty(); }

    bool cursorVisible = true;
    bool cursorLocked = false;

private:
    std::vector<Touch> hostTouches_;
    bool touchesFresh_ = false;
    std::vector<Touch> frameTouches_;
    std::unordered_map<std::string, float> hostAxes_;
    bool axesFresh_ = false;
    std::unordered_map<std::string, float> frameAxes_;
    std::unordered_set<int> hostKeys_;
    std::unordered_set<int> held_, pressed_, released_;
};

// Game-facing view of the current engine's input.
struct Input {
    static int touchCount();
    static Touch getTouch(int index);
    static float getAxis(std::string_view name);
    static bool getKey(int code);
    static bool getKeyDown(int code);
    static bool getKeyUp(int code);
    static void setCursorVisible(bool visible);
    static void setCursorLocked(bool locked);
};

}  // namespace hp
