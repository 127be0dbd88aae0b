#pragma once
#include <glm/vec2.hpp>
#include <cstdint>
#include <vector>

#include <imgui.h>

#include "render/gl.h"
#include "render/shader_program.h"

namespace hp {

// A screen of UI with no scene under it (the menus), kept between frames in
// a picture of its own: a frame draws again only the part of the screen where
// its UI differs from the last one, then shows the whole picture. A software
// renderer pays for every blended UI pixel; a card sliding over a still store
// should cost the card, not the store.
class UiLayer {
public:
    UiLayer();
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

private:
    void resize(glm::ivec2 size);
    void present(glm::ivec2 size);

    ShaderProgram shader_;
    GLuint framebuffer_ = 0;
    GLuint picture_ = 0;
    GLuint vertexArray_ = 0;
    glm::ivec2 size_{0};
    std::vector<Command> drawn_;
};

}  // namespace hp
