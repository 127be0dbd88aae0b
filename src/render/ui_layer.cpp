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

constexpr std::string_view presentFragment = R"(
in vec2 uv;
uniform sampler2D picture;
out vec4 fragColor;
void main() {
    fragColor = vec4(texture(picture, uv).rgb, 1.0);
}
)";

std::uint64_t hashOf(const void* data, std::size_t bytes, std::uint64_t seed) {
    const std::size_t part = std::hash<std::string_view>{}(std::string_view(static_cast<const char*>(data), bytes));
    return (seed ^ part) * 0x100000001b3u + bytes;
}

template <class T>
std::uint64_t hashOf(const T& value, std::uint64_t seed) {
    return hashOf(&value, sizeof value, seed);
}

ImVec4 unite(const ImVec4& a, const ImVec4& b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.z, b.z), std::max(a.w, b.w)};
}

ImVec4 intersect(const ImVec4& a, const ImVec4& b) {
    return {std::max(a.x, b.x), std::max(a.y, b.y), std::min(a.z, b.z), std::min(a.w, b.w)};
}

bool isEmpty(const ImVec4& r) { return r.z <= r.x || r.w <= r.y; }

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
        if (!isEmpty(now[i].area)) changed = unite(changed, now[i].area);
        if (!isEmpty(before[i].area)) changed = unite(changed, before[i].area);
    }
    return intersect(changed, screen);
}

UiLayer::UiLayer() : shader_(presentVertex, presentFragment) {
    glGenFramebuffers(1, &framebuffer_);
    glGenTextures(1, &picture_);
    glGenVertexArrays(1, &vertexArray_);
}

UiLayer::~UiLayer() {
    glDeleteVertexArrays(1, &vertexArray_);
    glDeleteTextures(1, &picture_);
    glDeleteFramebuffers(1, &framebuffer_);
}

void UiLayer::resize(glm::ivec2 size) {
    size_ = size;
    drawn_.clear();
    glBindTexture(GL_TEXTURE_2D, picture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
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
// what lies under a moved piece comes back as it is now.
void UiLayer::draw(ImDrawData& drawData, glm::ivec2 size) {
    if (size != size_) resize(size);
    std::vector<Command> now = commandsOf(drawData);
    const ImVec4 changed = drawn_.empty() && !now.empty()
                               ? ImVec4{0, 0, static_cast<float>(size.x), static_cast<float>(size.y)}
                               : changedArea(now, drawn_, size);
    drawn_ = std::move(now);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, size.x, size.y);
    if (!isEmpty(changed)) {
        const int left = static_cast<int>(std::floor(changed.x));
        const int top = static_cast<int>(std::floor(changed.y));
        const int right = static_cast<int>(std::ceil(changed.z));
        const int bottom = static_cast<int>(std::ceil(changed.w));
        glEnable(GL_SCISSOR_TEST);
        glScissor(left, size.y - bottom, right - left, bottom - top);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
        const ImVec4 redrawn{static_cast<float>(left), static_cast<float>(top), static_cast<float>(right),
                             static_cast<float>(bottom)};
        for (int i = 0; i < drawData.CmdListsCount; ++i)
            for (ImDrawCmd& command : drawData.CmdLists[i]->CmdBuffer)
                command.ClipRect = intersect(command.ClipRect, redrawn);
        ImGui_ImplOpenGL3_RenderDrawData(&drawData);
    }
    present(size);
}

void UiLayer::present(glm::ivec2 size) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, size.x, size.y);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_CULL_FACE);
    shader_.use();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, picture_);
    shader_.set("picture", 0);
    glBindVertexArray(vertexArray_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
}

}  // namespace hp
