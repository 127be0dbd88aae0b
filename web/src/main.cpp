// The game in a browser page: the play loop driven by the page's display
// frames, the profile in the browser's storage, touches as the engine's fingers.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cmath>
#include <iostream>
#include <memory>
#include <string>

#include "browser_storage.h"
#include "platform/application.h"
#include "platform/console.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/profile_store.h"
#include "render/front_end.h"
#include "render/window_loop.h"

namespace {

constexpr int maxPixelWidth = 2560;  // a phone's dense display is drawn no finer than this

struct Page {
    std::unique_ptr<hp::Engine> engine;
    std::unique_ptr<hp::PlaySession> session;
    std::unique_ptr<hp::Console> console;
    hp::BrowserStorage storage;
};

Page& page() {
    static Page instance;
    return instance;
}

// The canvas fills the page; its pixels follow the page's size and density.
void fitCanvasToPage() {
    double cssWidth = 0, cssHeight = 0;
    if (emscripten_get_element_css_size("#canvas", &cssWidth, &cssHeight) != EMSCRIPTEN_RESULT_SUCCESS) return;
    const double density = std::min(emscripten_get_device_pixel_ratio(), maxPixelWidth / std::max(cssWidth, 1.0));
    const glm::ivec2 wanted(static_cast<int>(std::lround(cssWidth * density)),
                            static_cast<int>(std::lround(cssHeight * density)));
    if (wanted.x <= 0 || wanted.y <= 0) return;
    hp::FrontEnd& frontEnd = page().engine->service<hp::FrontEnd>();
    if (frontEnd.size() != wanted) frontEnd.resize(wanted);
}

void frame() {
    Page& p = page();
    fitCanvasToPage();
    const std::optional<int> code = p.session->step();
    p.storage.persistIfWritten(p.engine->profile().writes());
    if (!code) return;
    hp::BrowserStorage::persist();
    emscripten_cancel_main_loop();
    std::cerr << "hidepoint: the game ended (" << *code << ")\n";
}

bool openInNewTab(const std::string& address) {
    EM_ASM({ window.open(UTF8ToString($0), '_blank', 'noopener'); }, address.c_str());
    return true;
}

}  // namespace

extern "C" {

// A finger of the page: phase 0 began, 1 moved, 3 ended, 4 cancelled;
// framebuffer pixels from the bottom-left.
EMSCRIPTEN_KEEPALIVE void hp_touch(int finger, int phase, float x, float y) {
    if (!page().session) return;
    using Kind = hp::PointerEvent::Kind;
    const Kind kind = phase == 0 ? Kind::press : phase == 1 ? Kind::move : Kind::release;
    page().engine->service<hp::FrontEnd>().queuePointer({kind, {x, y}, finger});
}

// The page is hidden or left: the profile is written and copied out now.
EMSCRIPTEN_KEEPALIVE void hp_flush() {
    if (!page().engine) return;
    page().engine->profile().flush();
    hp::BrowserStorage::persist();
}

// The automation console, one JSON command a call, for the page's tests.
EMSCRIPTEN_KEEPALIVE const char* hp_console(const char* line) {
    static std::string answer;
    answer = page().console ? page().console->handleLine(line) : std::string(R"({"ok":false,"error":"not started"})");
    return answer.c_str();
}

}  // extern "C"

int main() {
    Page& p = page();
    hp::processLog().echoToStderr(true);
    p.engine = std::make_unique<hp::Engine>(
        hp::ProfileStore::openFile(std::filesystem::path(hp::BrowserStorage::folder) / "profile.db"));
    hp::BrowserStorage::persist();  // a damaged store moved aside is kept as well
    p.engine->scenes().setAssetDirectory("/assets");
    hp::Application::setUrlOpener(openInNewTab);
    hp::WindowOptions options;
    options.generatedDir = "/generated";
    options.vsync = false;  // the page's display frames pace the loop
    try {
        p.session = std::make_unique<hp::PlaySession>(*p.engine, options);
    } catch (const std::exception& e) {
        std::cerr << "hidepoint: " << e.what() << '\n';
        return 2;
    }
    p.console = std::make_unique<hp::Console>(*p.engine, 1.0f / 60.0f);
    emscripten_set_main_loop(frame, 0, false);
    return 0;
}
