#include "render/front_end.h"

#include <backends/imgui_impl_opengl3.h>
#include <imgui.h>

#include <chrono>
#include <cstdint>
#include <stdexcept>
#include <thread>
#include <utility>

#include "platform/ads/ad_simulation.h"
#include "platform/audio/audio_system.h"
#include "platform/input_recorder.h"
#include "platform/render/camera.h"
#include "platform/render/render_settings.h"
#include "platform/render/screen.h"
#include "render/canvas_drawer.h"
#include "render/frame_signature.h"
#include "render/game_window.h"
#include "render/gl.h"
#include "render/gpu_texture.h"
#include "render/openal_backend.h"
#include "render/scene_renderer.h"
#include "render/screenshot.h"
#include "render/ui_fonts.h"
#include "render/ui_layer.h"
#include "render/window_input.h"

namespace hp {

FrontEnd::FrontEnd(Engine& engine) : engine_(engine) {}

FrontEnd::~FrontEnd() {
    if (!window_) return;
    canvases_.reset();
    uiLayer_.reset();
    hudLayer_.reset();
    scene_.reset();
    atlasTexture_.reset();
    ImGui_ImplOpenGL3_Shutdown();
    ImGui::DestroyContext(imgui_);
}

void FrontEnd::open(const WindowOptions& options, bool playerInput) {
    window_ = std::make_unique<GameWindow>(options);
    playerInput_ = playerInput;
    vsync_ = options.vsync;
    IMGUI_CHECKVERSION();
    imgui_ = ImGui::CreateContext();
    ImGui::GetIO().IniFilename = nullptr;
    fonts_ = std::make_unique<UiFonts>(UiFonts::defaultFile());
    ImGui_ImplOpenGL3_Init(glslVersion);

    atlas_ = SpriteAtlas::load(options.generatedDir);
    if (!atlas_.empty()) atlasTexture_ = std::make_unique<GpuTexture>(atlas_.width(), atlas_.height(), atlas_.pixels());
    scene_ = std::make_unique<SceneRenderer>();
    uiLayer_ = std::make_unique<UiLayer>();
    hudLayer_ = std::make_unique<UiLayer>(UiLayer::Under::scene);
    canvases_ = std::make_unique<CanvasDrawer>(atlas_, *fonts_);

    if (auto sound = OpenAlBackend::open(options.generatedDir / "sounds"))
        engine_.service<AudioSystem>().setBackend(std::move(sound));
    size_ = window_->framebufferSize();
    Screen::setSize(size_.x, size_.y);
    if (InputRecorder* recorder = engine_.findService<InputRecorder>()) recorder->screen(size_);
}

bool FrontEnd::closeRequested() const { return window_ && window_->closeRequested(); }

void FrontEnd::takeInput() {
    window_->pollEvents();
    size_ = window_->framebufferSize();
    Screen::setSize(size_.x, size_.y);
    if (InputRecorder* recorder = engine_.findService<InputRecorder>()) recorder->screen(size_);
    WindowEvents& events = window_->events();
    if (playerInput_) {
        routeWindowEvents(engine_, events, pointer_, keys_, ads_);
        window_->setPointer(engine_.input().cursorVisible, engine_.input().cursorLocked);
    }
    events.clear();
}

void FrontEnd::queuePointer(const PointerEvent& event) { window_->events().pointer.push_back(event); }

// Builds what the frame shows, and its signature, without drawing anything yet.
bool FrontEnd::prepareFrame() {
    size_ = window_->framebufferSize();
    if (size_.x <= 0 || size_.y <= 0) return false;  // minimised
    const glm::vec2 screen(size_);
    FrameSignature signature;
    signature.add(&size_, sizeof size_);
    const Camera* camera = Camera::onTop();
    view_.reset();
    if (camera) {  // menus have none: nothing of the scene to see
        view_ = CameraView::of(*camera, screen.x / screen.y);
        collectScene(engine_, *view_, contents_);
        signature.addScene(contents_, *view_, RenderSettings::skybox);
    }
    prepareUi(screen, view_ ? &*view_ : nullptr);
    signature.addUi(*ImGui::GetDrawData());
    prepared_ = signature.value();
    return true;
}

void FrontEnd::prepareUi(glm::vec2 screen, const CameraView* view) {
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = {screen.x, screen.y};
    const double now = GameWindow::seconds();
    io.DeltaTime = static_cast<float>(std::max(now - lastUiTime_, 1e-4));
    lastUiTime_ = now;
    ImGui_ImplOpenGL3_NewFrame();
    ImGui::NewFrame();
    const auto texture =
        reinterpret_cast<ImTextureID>(static_cast<std::uintptr_t>(atlasTexture_ ? atlasTexture_->id() : 0));
    UiPainter painter(*ImGui::GetBackgroundDrawList(), screen.y, texture);
    const UiPointerState pointer =
        playerInput_ ? UiPointerState{pointer_.hovered(engine_, screen), pointer_.pressedButton()} : UiPointerState{};
    canvases_->draw(engine_, screen, view, painter, pointer);
    if (AdSimulation* ads = engine_.findService<AdSimulation>()) ads_.draw(*ads, screen, painter, *fonts_);
    ImGui::Render();
}

// Draws the prepared frame into the back buffer. The UI keeps its own
// picture, drawn again only where it changed, one for the menus and one for
// the HUD over the scene.
void FrontEnd::paint() {
    if (!view_) {
        hudLayer_->forget();
        uiLayer_->draw(*ImGui::GetDrawData(), size_);
        return;
    }
    uiLayer_->forget();
    glViewport(0, 0, size_.x, size_.y);
    // The sky covers every pixel the shapes leave, so only depth is cleared,
    // and stencil with it though nothing uses it: a depth-only clear of a
    // packed depth-stencil buffer costs the software renderer a read per pixel.
    glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    scene_->draw(contents_, *view_, RenderSettings::skybox, atlas_, atlasTexture_.get(), glm::vec2(size_));
    hudLayer_->draw(*ImGui::GetDrawData(), size_);
}

// The frame drawn is handed to the renderer and shown at the next look: a
// software renderer fills its pixels on its own threads meanwhile, while the
// game works out the next frame, instead of the two taking turns.
void FrontEnd::hand() {
    glFlush();
    lookedAt_ = GameWindow::seconds();
    shown_ = prepared_;
    unshown_ = true;
    ++framesShown_;
}

void FrontEnd::showHanded() {
    if (!std::exchange(unshown_, false)) return;
    window_->swapBuffers();
}

// A frame like the one last drawn is not drawn again.
bool FrontEnd::drawFrame() {
    previousLook_ = lookedAt_;
    lookedAt_ = GameWindow::seconds();
    if (!prepareFrame()) return false;
    showHanded();
    const bool damaged = window_->takeDamage();  // a frame drawn anew repairs it too
    if (shown_ == prepared_ && !damaged) return false;
    paint();
    hand();
    return true;
}

void FrontEnd::waitForDisplay() {
    if (!vsync_) return;
    const double due = previousLook_ + 1.0 / window_->refreshRate();
    const double now = GameWindow::seconds();
    if (due <= now) return;
    std::this_thread::sleep_for(std::chrono::duration<double>(due - now));
    lookedAt_ = due;
}

void FrontEnd::drawFrameIfDue(double period) {
    if (GameWindow::seconds() - lookedAt_ >= period) drawFrame();
}

glm::ivec2 FrontEnd::resize(glm::ivec2 size) {
    window_->resize(size);
    takeInput();
    return size_;
}

glm::ivec2 FrontEnd::screenshot(const std::filesystem::path& file) {
    if (!prepareFrame()) throw std::runtime_error("cannot take a screenshot of a minimised window");
    showHanded();
    paint();
    const FramePixels pixels = FramePixels::readBack(size_);
    hand();
    showHanded();
    pixels.writePng(file);
    return pixels.size;
}

}  // namespace hp
