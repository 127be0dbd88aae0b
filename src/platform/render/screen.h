#pragma once
#include "platform/reflect.h"

namespace hp {

// The size in pixels of the window, or of the pretend screen of a headless run.
// The host sets it; cameras take their pixel size from it.
class Screen {
public:
    static int width();   // at least 1
    static int height();  // at least 1
    static void setSize(int width, int height);

    static void reflect(Reflect<Screen>& r);

private:
    static inline int width_ = 1280;
    static inline int height_ = 720;
};

}  // namespace hp
