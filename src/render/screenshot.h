#pragma once
#include <filesystem>
#include <glm/vec2.hpp>
#include <vector>

namespace hp {

// An RGBA picture read back from the frame, rows from the top.
struct FramePixels {
    glm::ivec2 size{0};
    std::vector<unsigned char> rgba;

    // The frame being drawn (before it is shown), 0,0 at the bottom-left.
    static FramePixels readBack(glm::ivec2 size);
    // Throws std::runtime_error when the file cannot be written.
    void writePng(const std::filesystem::path& file) const;
};

}  // namespace hp
