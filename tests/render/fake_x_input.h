#pragma once
#include <dlfcn.h>

#include <stdexcept>
#include <string>

namespace hp::testing {

// A person's mouse and keyboard on an X display, through the XTEST extension
// (libXtst, which scripts/setup installs), loaded at run time so the tests
// build without its headers. Coordinates are the screen's, from the top-left.
class FakeXInput {
public:
    explicit FakeXInput(const std::string& display) {
        x11_ = ::dlopen("libX11.so.6", RTLD_NOW);
        xtst_ = ::dlopen("libXtst.so.6", RTLD_NOW);
        if (!x11_ || !xtst_) throw std::runtime_error("cannot load libX11 and libXtst (scripts/setup installs them)");
        load(x11_, "XOpenDisplay", open_);
        load(x11_, "XCloseDisplay", close_);
        load(x11_, "XFlush", flush_);
        load(x11_, "XKeysymToKeycode", keycode_);
        load(xtst_, "XTestFakeMotionEvent", motion_);
        load(xtst_, "XTestFakeButtonEvent", button_);
        load(xtst_, "XTestFakeKeyEvent", key_);
        display_ = open_(display.c_str());
        if (!display_) throw std::runtime_error("cannot open the display " + display);
    }
    ~FakeXInput() {
        if (display_) close_(display_);
        ::dlclose(xtst_);
        ::dlclose(x11_);
    }
    FakeXInput(const FakeXInput&) = delete;
    FakeXInput& operator=(const FakeXInput&) = delete;

    void moveTo(int x, int y) {
        motion_(display_, -1, x, y, 0);
        flush_(display_);
    }
    void button(unsigned number, bool down) {  // 1 left, 3 right
        button_(display_, number, down, 0);
        flush_(display_);
    }
    void key(unsigned long keysym, bool down) {  // X keysyms: 0x77 is w, 0x20 space
        key_(display_, keycode_(display_, keysym), down, 0);
        flush_(display_);
    }

private:
    struct Display;
    template <class F>
    void load(void* library, const char* name, F& function) {
        function = reinterpret_cast<F>(::dlsym(library, name));
        if (!function) throw std::runtime_error(std::string("no ") + name + " in the X libraries");
    }

    void* x11_ = nullptr;
    void* xtst_ = nullptr;
    Display* display_ = nullptr;
    Display* (*open_)(const char*) = nullptr;
    int (*close_)(Display*) = nullptr;
    int (*flush_)(Display*) = nullptr;
    unsigned char (*keycode_)(Display*, unsigned long) = nullptr;
    int (*motion_)(Display*, int, int, int, unsigned long) = nullptr;
    int (*button_)(Display*, unsigned, int, unsigned long) = nullptr;
    int (*key_)(Display*, unsigned, int, unsigned long) = nullptr;
};

}  // namespace hp::testing
