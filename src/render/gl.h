#pragma once
// Core OpenGL 3.3 entry points, exported by libGL itself. The renderer keeps
// to the calls and shader features that OpenGL ES 3 and WebGL 2 also offer,
// so the browser build only swaps this header.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>
#endif

namespace hp {

// The first line of every shader, the UI's too.
#ifdef __EMSCRIPTEN__
inline constexpr char glslVersion[] = "#version 300 es\n";
#else
inline constexpr char glslVersion[] = "#version 330 core\n";
#endif

}  // namespace hp
