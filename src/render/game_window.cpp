/*
 * Opens the window with its OpenGL context and turns GLFW's callbacks into queued key and pointer
 * events. Callbacks that fire while events are pumped, in pollEvents or in the wait of resize,
 * find their GameWindow through the window's user pointer and append to events_, which the owner
 * reads and clears afterwards. Positions become framebuffer pixels before they are queued, and a
 * refresh request only sets a flag that takeDamage collects.
 */
#include "render/game_window.h"

#include <algorithm>
#include <utility>

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include "platform/log.h"
#include "render/key_codes.h"
#include "render/leak_check.h"

namespace hp {
namespace {

std::string lastGlfwError() {
    const char* text = nullptr;
    glfwGetError(&text);
    return text ? text : "unknown GLFW error";
}

}  // namespace

GameWindow::GameWindow(const WindowOptions& options) {
    if (!glfwInit()) throw WindowError("cannot open a window: " + lastGlfwError());
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 3);
    glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
    glfwWindowHint(GLFW_OPENGL_FORWARD_COMPAT, GLFW_TRUE);
    window_ = glfwCreateWindow(options.width, options.height, "Hidepoint", nullptr, nullptr);
    if (!window_) {
        // The message is copied before glfwTerminate, because GLFW owns the text and it does not
        // outlive the library.
        const std::string why = lastGlfwError();
        glfwTerminate();
        throw WindowError("cannot open an OpenGL 3.3 window: " + why);
    }
    // glfwSwapInterval acts on the current context, so this has to come first.
    glfwMakeContextCurrent(window_);
    keepGraphicsDriversLoaded();
    glfwSwapInterval(options.vsync ? 1 : 0);
    // GLFW takes plain function pointers, so the lambdas below capture nothing and get back to
    // this object through its address. That address must hold for the window's life, which the
    // deleted copy operations ensure.
    glfwSetWindowUserPointer(window_, this);

    glfwSetMouseButtonCallback(window_, [](GLFWwindow* w, int button, int action, int) {
        GameWindow& self = of(w);
        // Both buttons are queued as keys, but only the left one goes on to act as a finger with a
        // position.
        if (button == GLFW_MOUSE_BUTTON_RIGHT || button == GLFW_MOUSE_BUTTON_LEFT)
            self.events_.keys.push_back(
                {button == GLFW_MOUSE_BUTTON_RIGHT ? KeyCode::mouseRight : KeyCode::mouseLeft, action == GLFW_PRESS});
        if (button != GLFW_MOUSE_BUTTON_LEFT) return;
        self.events_.pointer.push_back(
            {action == GLFW_PRESS ? PointerEvent::Kind::press : PointerEvent::Kind::release, self.cursor()});
    });
    glfwSetCursorPosCallback(window_, [](GLFWwindow* w, double x, double y) {
        GameWindow& self = of(w);
        self.events_.pointer.push_back({PointerEvent::Kind::move, self.toFramebuffer(x, y)});
    });
    glfwSetScrollCallback(window_, [](GLFWwindow* w, double, double y) {
        if (y == 0) return;
        const int notch = y > 0 ? KeyCode::wheelUp : KeyCode::wheelDown;
        // A wheel has no release of its own, so each notch is queued as a press and a release at
        // once.
        of(w).events_.keys.push_back({notch, true});
        of(w).events_.keys.push_back({notch, false});
    });
    glfwSetWindowRefreshCallback(window_, [](GLFWwindow* w) { of(w).damaged_ = true; });
    glfwSetKeyCallback(window_, [](GLFWwindow* w, int key, int, int action, int) {
        const int code = engineKeyCode(key);
        if (code == 0 || action == GLFW_REPEAT) return;
        of(w).events_.keys.push_back({code, action == GLFW_PRESS});
    });
}

// The OpenGL context goes with the window, so GL objects must be deleted before this runs, as
// FrontEnd does with its drawers and texture.
GameWindow::~GameWindow() {
    glfwDestroyWindow(window_);
    glfwTerminate();
}

GameWindow& GameWindow::of(GLFWwindow* window) { return *static_cast<GameWindow*>(glfwGetWindowUserPointer(window)); }

void GameWindow::pollEvents() { glfwPollEvents(); }
void GameWindow::swapBuffers() { glfwSwapBuffers(window_); }
bool GameWindow::takeDamage() { return std::exchange(damaged_, false); }

double GameWindow::refreshRate() const {
    GLFWmonitor* monitor = glfwGetPrimaryMonitor();
    const GLFWvidmode* mode = monitor ? glfwGetVideoMode(monitor) : nullptr;
    return mode && mode->refreshRate > 0 ? mode->refreshRate : 60.0;
}

bool GameWindow::closeRequested() const { return glfwWindowShouldClose(window_); }
double GameWindow::seconds() { return glfwGetTime(); }

void GameWindow::setPointer(bool visible, bool locked) {
    // Locked wins over visible: a locked pointer is hidden whatever `visible` says.
    const int mode = locked ? GLFW_CURSOR_DISABLED : visible ? GLFW_CURSOR_NORMAL : GLFW_CURSOR_HIDDEN;
    if (glfwGetInputMode(window_, GLFW_CURSOR) != mode) glfwSetInputMode(window_, GLFW_CURSOR, mode);
}

void GameWindow::resize(glm::ivec2 size) {
    glfwSetWindowSize(window_, size.x, size.y);
    // The system may apply the size late or refuse it, so the loop gives up after half a second
    // and returns without an error.
    const double giveUp = seconds() + 0.5;
    for (glm::ivec2 now{0}; seconds() < giveUp; glfwWaitEventsTimeout(0.01)) {
        glfwGetWindowSize(window_, &now.x, &now.y);
        if (now == size) return;
    }
}

glm::ivec2 GameWindow::framebufferSize() const {
    glm::ivec2 size{0};
    glfwGetFramebufferSize(window_, &size.x, &size.y);
    return size;
}

// Window coordinates run from the top-left in screen units, which differ from
// pixels on a high-density display.
glm::vec2 GameWindow::toFramebuffer(double x, double y) const {
    int windowWidth = 1, windowHeight = 1;
    glfwGetWindowSize(window_, &windowWidth, &windowHeight);
    const glm::vec2 pixels = framebufferSize();
    // The max keeps a window of zero size from dividing by zero. With a window of 800x600 and a
    // framebuffer of 1600x1200 the scale is 2, and y = 100 from the top becomes 1200 - 200 = 1000
    // from the bottom.
    const glm::vec2 scale = pixels / glm::vec2(std::max(windowWidth, 1), std::max(windowHeight, 1));
    return {static_cast<float>(x) * scale.x, pixels.y - static_cast<float>(y) * scale.y};
}

glm::vec2 GameWindow::cursor() const {
    double x = 0, y = 0;
    glfwGetCursorPos(window_, &x, &y);
    return toFramebuffer(x, y);
}

}  // namespace hp
