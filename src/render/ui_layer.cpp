/*
 * Keeps the UI in a picture of its own and redraws just the part that differs from the last frame.
 * draw() reduces ImGui's commands to hashes and areas, compares them with those of the frame
 * before, repaints the rectangle around the differences and then puts the picture on the window.
 * With nothing beneath, the picture replaces the window's contents; over a scene it is blended on,
 * and only in the blocks the UI's triangles reach. ImGui's rectangles count from the top-left and
 * OpenGL's from the bottom-left, so y is turned over between them.
 */
#include "render/ui_layer.h"

#include <backends/imgui_impl_opengl3.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string_view>

namespace hp {
namespace {

// One triangle over the whole screen reading the picture texel for pixel.
constexpr std::string_view presentVertex = R"(
out vec2 uv;
void main() {
    vec2 corner = vec2(float(gl_VertexID & 1), float(gl_VertexID >> 1)) * 2.0;
    uv = corner;
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Writes full alpha, so the window stays opaque whatever the UI's blending left in the picture's
// alpha.
constexpr std::string_view presentFragment = R"(
in vec2 uv;
uniform sampler2D picture;
out vec4 fragColor;
void main() {
    fragColor = vec4(texture(picture, uv).rgb, 1.0);
}
)";

// Lays the see-through picture over what the window holds, texel for pixel.
constexpr std::string_view overVertex = R"(
layout(location = 0) in vec2 position;
uniform vec2 screen;
void main() {
    gl_Position = vec4(position.x / screen.x * 2.0 - 1.0, 1.0 - position.y / screen.y * 2.0, 0.0, 1.0);
}
)";

// Window and picture both count pixels from the bottom-left, so the fragment's own position finds
// its texel without a flip.
constexpr std::string_view overFragment = R"(
uniform sampler2D picture;
out vec4 fragColor;
void main() {
    fragColor = texelFetch(picture, ivec2(gl_FragCoord.xy), 0);
}
)";

// The side of the squares the HUD is laid over the scene by: small enough to
// leave most of the screen between the buttons alone, large enough to keep
// the rectangles few.
constexpr int reachBlock = 16;

// Feeding each result in as the next seed makes the order of the parts count. The values are good
// for comparing frames within one run, as std::hash promises no more than that.
std::uint64_t hashOf(const void* data, std::size_t bytes, std::uint64_t seed) {
    const std::size_t part = std::hash<std::string_view>{}(std::string_view(static_cast<const char*>(data), bytes));
    return (seed ^ part) * 0x100000001b3u + bytes;
}

// Hashes the raw bytes, so T must have no padding, whose contents could differ between equal
// values.
template <class T>
std::uint64_t hashOf(const T& value, std::uint64_t seed) {
    return hashOf(&value, sizeof value, seed);
}

// Rectangles hold left, top, right and bottom. Starting from 1e30 and -1e30, the wrong way round,
// the first union yields just the other rectangle.
ImVec4 unite(const ImVec4& a, const ImVec4& b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.z, b.z), std::max(a.w, b.w)};
}

// Rectangles that do not meet give one whose right lies left of its left, or bottom above its top,
// which isEmpty recognises.
ImVec4 intersect(const ImVec4& a, const ImVec4& b) {
    return {std::max(a.x, b.x), std::max(a.y, b.y), std::min(a.z, b.z), std::min(a.w, b.w)};
}

bool isEmpty(const ImVec4& r) { return r.z <= r.x || r.w <= r.y; }

// The look covers clip, texture, callback and the vertices in drawing order. The buffer offsets
// are left out, so a command that merely sits elsewhere in the buffers still counts as unchanged.
UiLayer::Command commandOf(const ImDrawList& list, const ImDrawCmd& command) {
    UiLayer::Command out;
    out.look = hashOf(command.ClipRect, 0xcbf29ce484222325u);
    out.look = hashOf(command.TextureId, out.look);
    out.look = hashOf(command.UserCallback, out.look);
    ImVec4 reach{1e30f, 1e30f, -1e30f, -1e30f};
    for (unsigned int i = 0; i < command.ElemCount; ++i) {
        const ImDrawVert& v = list.VtxBuffer[static_cast<int>(command.VtxOffset + list.IdxBuffer[static_cast<int>(command.IdxOffset + i)])];
        out.look = hashOf(v, out.look);
        reach = unite(reach, {v.pos.x, v.pos.y, v.pos.x, v.pos.y});
    }
    // A command without elements keeps the inverted start values, so its area is empty.
    out.area = intersect(reach, command.ClipRect);
    return out;
}

}  // namespace

std::vector<UiLayer::Command> UiLayer::commandsOf(const ImDrawData& drawData) {
    std::vector<Command> out;
    for (int i = 0; i < drawData.CmdListsCount; ++i) {
        const ImDrawList& list = *drawData.CmdLists[i];
        for (const ImDrawCmd& command : list.CmdBuffer) out.push_back(commandOf(list, command));
    }
    return out;
}

ImVec4 UiLayer::changedArea(const std::vector<Command>& now, const std::vector<Command>& before, glm::ivec2 size) {
    const ImVec4 screen{0, 0, static_cast<float>(size.x), static_cast<float>(size.y)};
    if (now.size() != before.size()) return screen;
    ImVec4 changed{1e30f, 1e30f, -1e30f, -1e30f};
    for (std::size_t i = 0; i < now.size(); ++i) {
        if (now[i].look == before[i].look) continue;
        // An empty area can have its edges crossed far from anything visible, and uniting it would
        // stretch the result for nothing.
        if (!isEmpty(now[i].area)) changed = unite(changed, now[i].area);
        if (!isEmpty(before[i].area)) changed = unite(changed, before[i].area);
    }
    // With no difference found, the rectangle is still inverted and comes out empty, which tells
    // draw() to repaint nothing.
    return intersect(changed, screen);
}

std::vector<ImVec4> UiLayer::reach(const ImDrawData& drawData, glm::ivec2 size, int block) {
    // Rounded up, so a partial block at the edge counts: 100 pixels in blocks of 16 make 7
    // columns.
    const int columns = (size.x + block - 1) / block;
    const int rows = (size.y + block - 1) / block;
    std::vector<unsigned char> touched(static_cast<std::size_t>(std::max(columns * rows, 0)), 0);
    const ImVec4 screen{0, 0, static_cast<float>(size.x), static_cast<float>(size.y)};
    const auto blockOf = [block](float pixels) { return static_cast<int>(std::floor(pixels / static_cast<float>(block))); };
    for (int l = 0; l < drawData.CmdListsCount; ++l) {
        const ImDrawList& list = *drawData.CmdLists[l];
        for (const ImDrawCmd& command : list.CmdBuffer) {
            const ImVec4 clip = intersect(command.ClipRect, screen);
            // Goes by triangle and not by command, since one command can hold pieces at opposite
            // ends of the screen with nothing between them.
            for (unsigned int i = 0; i + 2 < command.ElemCount; i += 3) {
                ImVec4 bounds{1e30f, 1e30f, -1e30f, -1e30f};
                for (unsigned int corner = 0; corner < 3; ++corner) {
                    const int index = list.IdxBuffer[static_cast<int>(command.IdxOffset + i + corner)];
                    const ImVec2 p = list.VtxBuffer[static_cast<int>(command.VtxOffset) + index].pos;
                    bounds = unite(bounds, {p.x, p.y, p.x, p.y});
                }
                bounds = intersect(bounds, clip);
                if (isEmpty(bounds)) continue;
                // Right and bottom edges are exclusive: with blocks of 16, an edge at 32 ends in
                // block 1, while 32.5 still touches block 2.
                const int lastColumn = std::min(blockOf(std::ceil(bounds.z) - 1), columns - 1);
                const int lastRow = std::min(blockOf(std::ceil(bounds.w) - 1), rows - 1);
                for (int row = blockOf(bounds.y); row <= lastRow; ++row)
                    for (int column = blockOf(bounds.x); column <= lastColumn; ++column)
                        touched[static_cast<std::size_t>(row * columns + column)] = 1;
            }
        }
    }
    std::vector<ImVec4> out;
    const auto edge = [block](int blocks, int limit) { return static_cast<float>(std::min(blocks * block, limit)); };
    // Joins neighbouring blocks of a row into one rectangle: columns 2 to 4 become x 32 to 80. The
    // rectangles never overlap, which matters because blending the same see-through texel twice
    // would darken or brighten it.
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns;) {
            if (!touched[static_cast<std::size_t>(row * columns + column)]) {
                ++column;
                continue;
            }
            const int first = column;
            while (column < columns && touched[static_cast<std::size_t>(row * columns + column)]) ++column;
            // edge() cuts the last block off at the screen's border.
            out.push_back({edge(first, size.x), edge(row, size.y), edge(column, size.x), edge(row + 1, size.y)});
        }
    return out;
}

// Needs a current OpenGL context. The picture gets its storage later, in resize().
UiLayer::UiLayer(Under under)
    : under_(under), shader_(presentVertex, presentFragment), overShader_(overVertex, overFragment) {
    glGenFramebuffers(1, &framebuffer_);
    glGenTextures(1, &picture_);
    // Stays without attributes: the full-screen triangle is made from gl_VertexID, but a core
    // profile still wants a vertex array bound to draw.
    glGenVertexArrays(1, &vertexArray_);
    glGenVertexArrays(1, &overVertexArray_);
    glBindVertexArray(overVertexArray_);
    glGenBuffers(1, &overBuffer_);
    // Bound before the attribute is described, because glVertexAttribPointer records the buffer
    // bound at that moment.
    glBindBuffer(GL_ARRAY_BUFFER, overBuffer_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(ImVec2), nullptr);
    glBindVertexArray(0);
}

UiLayer::~UiLayer() {
    glDeleteBuffers(1, &overBuffer_);
    glDeleteVertexArrays(1, &overVertexArray_);
    glDeleteVertexArrays(1, &vertexArray_);
    glDeleteTextures(1, &picture_);
    glDeleteFramebuffers(1, &framebuffer_);
}

void UiLayer::resize(glm::ivec2 size) {
    size_ = size;
    // The new storage has undefined contents, so what was drawn before no longer counts; draw()
    // then repaints the full size for any UI it is given.
    drawn_.clear();
    glBindTexture(GL_TEXTURE_2D, picture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The default filter expects mipmaps, and without them the texture would be incomplete and
    // unreadable.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, picture_, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// The changed part is cleared and every command drawn again within it, so
// what lies under a moved piece comes back as it is now. Over a scene the
// cleared part is see-through, and what the UI draws there comes out with its
// colours weighed by its cover, as the UI's blending leaves them.
void UiLayer::draw(ImDrawData& drawData, glm::ivec2 size) {
    if (size != size_) resize(size);
    // Measured before the clip rectangles are narrowed below; otherwise the unchanged pieces would
    // be missing and not be laid over this frame's scene.
    const std::vector<ImVec4> reached = under_ == Under::scene ? reach(drawData, size, reachBlock) : std::vector<ImVec4>{};
    // Also taken before the narrowing, as the clip rectangle is part of the hash and would differ
    // from frame to frame.
    std::vector<Command> now = commandsOf(drawData);
    const ImVec4 changed = drawn_.empty() && !now.empty()
                               ? ImVec4{0, 0, static_cast<float>(size.x), static_cast<float>(size.y)}
                               : changedArea(now, drawn_, size);
    drawn_ = std::move(now);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, size.x, size.y);
    if (!isEmpty(changed)) {
        // Widened to whole pixels, so the cleared area and the redrawn one are exactly the same.
        const int left = static_cast<int>(std::floor(changed.x));
        const int top = static_cast<int>(std::floor(changed.y));
        const int right = static_cast<int>(std::ceil(changed.z));
        const int bottom = static_cast<int>(std::ceil(changed.w));
        glEnable(GL_SCISSOR_TEST);
        // The scissor counts from the bottom: at a height of 100, top 10 and bottom 30 become y 70
        // with a height of 20.
        glScissor(left, size.y - bottom, right - left, bottom - top);
        glClearColor(0, 0, 0, under_ == Under::scene ? 0.0f : 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
        const ImVec4 redrawn{static_cast<float>(left), static_cast<float>(top), static_cast<float>(right),
                             static_cast<float>(bottom)};
        // Narrows the clips in the caller's own draw data, so that data no longer describes the
        // full UI afterwards. Without it, see-through pieces outside the cleared part would be
        // blended onto themselves again.
        for (int i = 0; i < drawData.CmdListsCount; ++i)
            for (ImDrawCmd& command : drawData.CmdLists[i]->CmdBuffer)
                command.ClipRect = intersect(command.ClipRect, redrawn);
        ImGui_ImplOpenGL3_RenderDrawData(&drawData);
    }
    // Runs even if nothing was repainted: the UI is kept in the picture, not in the window.
    if (under_ == Under::scene)
        presentOver(reached, size);
    else
        present(size);
}

void UiLayer::present(glm::ivec2 size) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, size.x, size.y);
    // Leftover state from earlier drawing could cut, cull or blend the triangle, so it is switched
    // off first.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_CULL_FACE);
    shader_.use();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, picture_);
    shader_.set("picture", 0);
    glBindVertexArray(vertexArray_);
    // Vertices 0, 1 and 2 land at (-1, -1), (3, -1) and (-1, 3), a triangle large enough to cover
    // the whole screen, with uv running from 0 to 1 across the visible part.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
}

void UiLayer::presentOver(const std::vector<ImVec4>& reached, glm::ivec2 size) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, size.x, size.y);
    if (reached.empty()) return;
    std::vector<ImVec2> corners;
    corners.reserve(reached.size() * 6);
    // Two triangles per rectangle, split along the diagonal from top-left to bottom-right.
    for (const ImVec4& r : reached)
        for (const ImVec2 corner : {ImVec2{r.x, r.y}, ImVec2{r.z, r.y}, ImVec2{r.z, r.w}, ImVec2{r.x, r.y},
                                    ImVec2{r.z, r.w}, ImVec2{r.x, r.w}})
            corners.push_back(corner);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // The picture's colours are already weighed by their cover, so they are added as they are:
    // white at half cover is stored as 0.5, and over a scene value of 0.4 gives 0.5 + 0.4 * 0.5 =
    // 0.7.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    overShader_.use();
    overShader_.set("screen", glm::vec2(size));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, picture_);
    overShader_.set("picture", 0);
    glBindVertexArray(overVertexArray_);
    // The vertex array remembers the attribute's buffer but not this binding, which glBufferData
    // needs.
    glBindBuffer(GL_ARRAY_BUFFER, overBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(corners.size() * sizeof(ImVec2)), corners.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(corners.size()));
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glDisable(GL_BLEND);
}

}  // namespace hp
