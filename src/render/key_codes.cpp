/*
 * Translates GLFW key numbers into the engine's codes, by arithmetic for letters and digits and by
 * a switch for the rest; the window's key callback drops keys that give 0.
 */
#include "render/key_codes.h"

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include "platform/input.h"

namespace hp {

int engineKeyCode(int glfwKey) {
    // GLFW numbers the letters consecutively, so C is 2 past A and gives 97 + 2 = 99, 'c'.
    if (glfwKey >= GLFW_KEY_A && glfwKey <= GLFW_KEY_Z) return 'a' + (glfwKey - GLFW_KEY_A);
    if (glfwKey >= GLFW_KEY_0 && glfwKey <= GLFW_KEY_9) return '0' + (glfwKey - GLFW_KEY_0);
    switch (glfwKey) {
        case GLFW_KEY_SPACE:
            return ' ';
        case GLFW_KEY_ESCAPE:
            return KeyCode::escape;
        case GLFW_KEY_ENTER:
            return 13;
        case GLFW_KEY_BACKSPACE:
            return 8;
        case GLFW_KEY_TAB:
            return 9;
        case GLFW_KEY_UP:
            return KeyCode::upArrow;
        case GLFW_KEY_DOWN:
            return KeyCode::downArrow;
        case GLFW_KEY_RIGHT:
            return KeyCode::rightArrow;
        case GLFW_KEY_LEFT:
            return KeyCode::leftArrow;
        default:
            return 0;
    }
}

}  // namespace hp
