/*
 * Folds the bytes of the scene and of the UI's draw data into one running 64-bit hash. Every part
 * goes through add(data, bytes), and the order of calls matters, so two frames compare only if
 * they are fed in the same sequence. A signature covers one frame and starts from a fresh object.
 */
#include "render/frame_signature.h"

#include <imgui.h>

#include <functional>
#include <string_view>

#include "platform/render/render_settings.h"
#include "render/camera_view.h"
#include "render/scene_collector.h"

namespace hp {
namespace {

// Hashes the object's raw bytes, so a type with padding could give different results for equal
// values.
template <class T>
void addValue(FrameSignature& signature, const T& value) {
    signature.add(&value, sizeof value);
}

}  // namespace

void FrameSignature::add(const void* data, std::size_t bytes) {
    const std::size_t part = std::hash<std::string_view>{}(std::string_view(static_cast<const char*>(data), bytes));
    // Multiplying after each part makes the order count, and adding the length lets even an empty
    // list change the hash. The standard hash may differ between library implementations, so
    // values should not be stored.
    hash_ = (hash_ ^ part) * 0x100000001b3u + bytes;
}

void FrameSignature::addScene(const SceneContents& contents, const CameraView& view, const SkyMaterial& sky) {
    addValue(*this, view.view);
    addValue(*this, view.projection);
    addValue(*this, sky.top);
    addValue(*this, sky.horizon);
    add(sky.material.name.data(), sky.material.name.size());
    addValue(*this, RenderSettings::ambientLight);
    for (const auto& list : contents.shapes.lists) add(list);
    for (const auto& list : contents.shapes.mirroredLists) add(list);
    add(contents.billboards.vertices());
}

void FrameSignature::addUi(const ImDrawData& drawData) {
    addValue(*this, drawData.DisplaySize);
    for (int i = 0; i < drawData.CmdListsCount; ++i) {
        const ImDrawList& list = *drawData.CmdLists[i];
        add(list.VtxBuffer.Data, static_cast<std::size_t>(list.VtxBuffer.Size) * sizeof(ImDrawVert));
        add(list.IdxBuffer.Data, static_cast<std::size_t>(list.IdxBuffer.Size) * sizeof(ImDrawIdx));
        for (const ImDrawCmd& command : list.CmdBuffer) {
            // Commands can share the same vertices and differ only in clipping, texture or range,
            // so these fields are hashed as well.
            addValue(*this, command.ClipRect);
            addValue(*this, command.TextureId);
            addValue(*this, command.VtxOffset);
            addValue(*this, command.IdxOffset);
            addValue(*this, command.ElemCount);
            addValue(*this, command.UserCallback);
        }
    }
}

}  // namespace hp
