#pragma once
#include <filesystem>
#include <glm/vec2.hpp>
#include <cstdint>
#include <memory>
#include <optional>

#include "platform/engine.h"
#include "render/ad_overlay.h"
#include "render/camera_view.h"
#include "render/key_router.h"
#include "render/pointer_router.h"
#include "render/scene_collector.h"
#include "render/sprite_atlas.h"
#include "render/window_options.h"

struct ImGuiContext;

namespace hp {

class CanvasDrawer;
class GameWindow;
class GpuTexture;
class SceneRenderer;
class UiFonts;
class UiLayer;

// The game in a window: the engine's scene and UI drawn each frame, the
// mouse and keys fed into its input, its sound through OpenAL, and the
// simulated ads shown on screen. One per engine, opened by the host loop.
class FrontEnd : public Service {
public:
    explicit FrontEnd(Engine& engine);
    ~FrontEnd() override;

    // Throws WindowError without a display. With `playerInput` the mouse and
    // keys drive the game; without it (the console drives) they are ignored.
    void open(const WindowOptions& options, bool playerInput);
    bool isOpen() const { return window_ != nullptr; }
    bool closeRequested() const;

    // Before a frame: the window's events, its size into the engine, and the
    // player's input into the engine's input for that frame.
    void takeInput();
    // Draws the current state into the back buffer and hands it to the
    // renderer, showing the frame handed before; a state that looks as the
    // one last drawn is not drawn again. Whether it was drawn.
    bool drawFrame();
    // After a frame that was not shown: with vsync, waits out the display's
    // period as showing it would have, so the game loop keeps its pace.
    void waitForDisplay();
    // The same, unless a frame was looked at less than `period` seconds of real time ago.
    void drawFrameIfDue(double period);
    // Frames drawn and shown since the window opened (unchanged ones are not).
    int framesShown() const { return framesShown_; }
    // Draws the current state, writes it to a PNG and shows it; the size written.
    glm::ivec2 screenshot(const std::filesystem::path& file);
    // Resizes the window as a player would; the size it got, in pixels.
    glm::ivec2 resize(glm::ivec2 size);
    glm::ivec2 size() const { return size_; }
    // A finger's event from outside the window's own (a page's touches), taken with the next input.
    void queuePointer(const PointerEvent& event);

private:
    bool prepareFrame();
    void prepareUi(glm::vec2 screen, const CameraView* view);
    void paint();
    void hand();
    void showHanded();

    Engine& engine_;
    std::unique_ptr<GameWindow> window_;
    ImGuiContext* imgui_ = nullptr;
    std::unique_ptr<UiFonts> fonts_;
    SpriteAtlas atlas_;
    std::unique_ptr<GpuTexture> atlasTexture_;
    std::unique_ptr<SceneRenderer> scene_;
    std::unique_ptr<CanvasDrawer> canvases_;
    std::unique_ptr<UiLayer> uiLayer_;
    std::unique_ptr<UiLayer> hudLayer_;
    SceneContents contents_;
    AdOverlay ads_;
    PointerRouter pointer_;
    KeyRouter keys_;
    std::optional<CameraView> view_;
    bool playerInput_ = false;
    bool vsync_ = true;
    glm::ivec2 size_{0};
    double lastUiTime_ = 0;
    double lookedAt_ = 0;  // when a frame was last drawn or found unchanged
    double previousLook_ = 0;
    std::optional<std::uint64_t> shown_;  // the signature of the frame last drawn
    bool unshown_ = false;  // that frame is still to be shown
    std::uint64_t prepared_ = 0;
    int framesShown_ = 0;
};

}  // namespace hp
