#pragma once
#include <glm/vec2.hpp>
#include <stdexcept>
#include <string>

#include "render/window_events.h"
#include "render/window_options.h"

struct GLFWwindow;

namespace hp {

struct WindowError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The GLFW window with its OpenGL 3.3 core context, current on this thread.
// Mouse and key input are queued as events in framebuffer pixels.
class GameWindow {
public:
    // Throws WindowError when there is no display or no OpenGL 3.3.
    explicit GameWindow(const WindowOptions& options);
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    void pollEvents();
    // What arrived since the last call; the caller clears it.
    WindowEvents& events() { return events_; }
    void swapBuffers();
    // Whether the system lost what the window showed (uncovered, restored)
    // since the last call, so the frame must be drawn again.
    bool takeDamage();
    double refreshRate() const;  // frames a second of the display, 60 when it does not say
    bool closeRequested() const;
    glm::ivec2 framebufferSize() const;
    // Asks for a new size in screen units and waits briefly for the system to apply it.
    void resize(glm::ivec2 size);
    glm::vec2 cursor() const;  // framebuffer pixels, origin bottom-left
    static double seconds();   // the real clock
    // A locked pointer is hidden and held in the window, its movement still reported.
    void setPointer(bool visible, bool locked);

private:
    static GameWindow& of(GLFWwindow* window);
    glm::vec2 toFramebuffer(double x, double y) const;

    GLFWwindow* window_ = nullptr;
    WindowEvents events_;
    bool damaged_ = false;
};

}  // namespace hp
