/*
 * Copies the frame being drawn out of OpenGL and saves it as a PNG. readBack needs a current
 * context and has to run before the buffers are swapped, since it reads the back buffer; the
 * picture it returns owns its pixels, so writePng can run later without OpenGL.
 */
#include "render/screenshot.h"

#include <stb_image_write.h>

#include <algorithm>
#include <stdexcept>

#include "render/gl.h"

namespace hp {

FramePixels FramePixels::readBack(glm::ivec2 size) {
    FramePixels frame;
    frame.size = size;
    const std::size_t row = static_cast<std::size_t>(size.x) * 4;
    std::vector<unsigned char> bottomUp(row * static_cast<std::size_t>(size.y));
    // Rows are packed without padding, so that they lie exactly `row` bytes apart.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    frame.rgba.resize(bottomUp.size());
    // OpenGL hands over the bottom row first; with a height of 3, output row 0 comes from source
    // row 2.
    for (int y = 0; y < size.y; ++y)
        std::copy_n(bottomUp.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(size.y - 1 - y)), row,
                    frame.rgba.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(y)));
    for (std::size_t i = 3; i < frame.rgba.size(); i += 4) frame.rgba[i] = 255;  // the window itself is opaque
    return frame;
}

void FramePixels::writePng(const std::filesystem::path& file) const {
    if (size.x <= 0 || size.y <= 0) throw std::runtime_error("the window has no pixels to write");
    if (!stbi_write_png(file.string().c_str(), size.x, size.y, 4, rgba.data(), size.x * 4))
        throw std::runtime_error("cannot write " + file.string());
}

}  // namespace hp
