#pragma once
#include <glm/vec2.hpp>
#include <cstdint>
#include <vector>

#include <imgui.h>

#include "render/gl.h"
#include "render/shader_program.h"

namespace hp {

// A screen of UI kept between frames in a picture of its own: a frame draws
// again only the part of the screen where its UI differs from the last one,
// then shows the picture. A software renderer pays for every blended UI
// pixel; a card sliding over a still store should cost the card, not the
// store. With no scene under it (the menus) the picture is opaque and covers
// the window. Over a scene (the HUD) it is see-through, its colours already
// weighed by their cover, and only the blocks of the screen the UI reaches
// are laid over the scene: one read of the picture per pixel instead of
// every sprite and its shadow filtered and blended anew.
class UiLayer {
public:
    enum class Under { nothing, scene };
    explicit UiLayer(Under under = Under::nothing);
    ~UiLayer();
    UiLayer(const UiLayer&) = delete;
    UiLayer& operator=(const UiLayer&) = delete;

    // Brings the picture up to `drawData` (of a `size` pixels screen) and
    // covers the window's framebuffer with it. The draw data's clip
    // rectangles are narrowed to the part drawn again.
    void draw(ImDrawData& drawData, glm::ivec2 size);
    // The next draw paints the whole picture anew.
    void forget() { drawn_.clear(); }

    // One draw command as far as its look goes: where on the screen it
    // reaches and a hash of what it puts there.
    struct Command {
        ImVec4 area;  // min x, min y, max x, max y, in UI pixels from the top-left
        std::uint64_t look = 0;
    };
    static std::vector<Command> commandsOf(const ImDrawData& drawData);
    // The part of the screen where `now` differs from `before`, both old and
    // new places of what changed; all of it when the commands do not pair up.
    static ImVec4 changedArea(const std::vector<Command>& now, const std::vector<Command>& before, glm::ivec2 size);
    // The screen's `block`-pixel squares that some triangle of `drawData`
    // may touch (by its bounds within its clip rectangle), merged along each
    // row of blocks into rectangles, in UI pixels from the top-left.
    static std::vector<ImVec4> reach(const ImDrawData& drawData, glm::ivec2 size, int block);

private:
    void resize(glm::ivec2 size);
    void present(glm::ivec2 size);
    void presentOver(const std::vector<ImVec4>& reached, glm::ivec2 size);

    Under under_;
    ShaderProgram shader_;
    ShaderProgram overShader_;
    GLuint overVertexArray_ = 0;
    GLuint overBuffer_ = 0;
    GLuint framebuffer_ = 0;
    GLuint picture_ = 0;
    GLuint vertexArray_ = 0;
    glm::ivec2 size_{0};
    std::vector<Command> drawn_;
};

}  // namespace hp
