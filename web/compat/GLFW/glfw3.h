// emscripten's GLFW is version 3.2, before glfwGetError; it reports no error text.
#pragma once
#include_next <GLFW/glfw3.h>

#if GLFW_VERSION_MAJOR == 3 && GLFW_VERSION_MINOR < 3
inline int glfwGetError(const char** description) {
    if (description) *description = nullptr;
    return 0;
}
#endif
