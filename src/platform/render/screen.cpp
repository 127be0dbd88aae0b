#include "platform/render/screen.h"

#include <algorithm>

#include "platform/reflect.h"

namespace hp {

HP_STATIC_TYPE(Screen);

// A minimised window reports 0 x 0; the camera maths divides by the size.
int Screen::width() { return std::max(1, width_); }
int Screen::height() { return std::max(1, height_); }

void Screen::setSize(int width, int height) {
    width_ = width;
    height_ = height;
}

void Screen::reflect(Reflect<Screen>& r) {
    r.staticField("width", &Screen::width_).staticField("height", &Screen::height_);
}

}  // namespace hp
