#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

struct ImDrawData;

namespace hp {

struct CameraView;
struct SceneContents;
struct SkyMaterial;

// A hash of everything a frame puts on the screen: the window's size, the
// camera, the sky, every shape, strip and particle, and the UI's draw lists.
// Two frames with the same signature show the same picture, so the second
// need not be drawn.
class FrameSignature {
public:
    void add(const void* data, std::size_t bytes);
    template <class T>
    void add(const std::vector<T>& items) {
        add(items.data(), items.size() * sizeof(T));
    }
    void addScene(const SceneContents& contents, const CameraView& view, const SkyMaterial& sky);
    void addUi(const ImDrawData& drawData);

    std::uint64_t value() const { return hash_; }

private:
    std::uint64_t hash_ = 0xcbf29ce484222325u;
};

}  // namespace hp
