// emscripten's dlopen aborts the page unless it was linked for loading at run
// time. The game only looks for libraries it can do without; in the browser
// it finds none, as on a system without them.
#pragma once
#include_next <dlfcn.h>

inline void* dlopenNothing(const char*, int) { return nullptr; }
#define dlopen dlopenNothing
