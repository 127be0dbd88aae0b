#pragma once
// Core OpenGL 3.3 entry points, exported by libGL itself. The renderer keeps
// to the calls and shader features that OpenGL ES 3 and WebGL 2 also offer.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>
