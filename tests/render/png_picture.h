#pragma once
#include <stb_image.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <glm/vec4.hpp>
#include <memory>
#include <set>
#include <stdexcept>
#include <vector>

namespace hp::testing {

// A PNG read back for checks: its size, pixels, and how it compares.
struct PngPicture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgba;

    static PngPicture read(const std::filesystem::path& file) {
        PngPicture p;
        int channels = 0;
        std::unique_ptr<unsigned char, void (*)(void*)> data(
            stbi_load(file.string().c_str(), &p.width, &p.height, &channels, 4), stbi_image_free);
        if (!data) throw std::runtime_error("cannot read " + file.string());
        p.rgba.assign(data.get(), data.get() + static_cast<std::size_t>(p.width) * p.height * 4);
        return p;
    }

    // 0..1 per channel; y counts from the top row.
    glm::vec4 at(int x, int y) const {
        const unsigned char* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
        return glm::vec4(p[0], p[1], p[2], p[3]) / 255.0f;
    }

    // Colours among every 4th pixel of every 4th row, to 5 bits a channel.
    std::size_t distinctColours() const {
        std::set<int> seen;
        for (int y = 0; y < height; y += 4)
            for (int x = 0; x < width; x += 4) {
                const glm::vec4 c = at(x, y) * 31.0f;
                seen.insert(static_cast<int>(c.r) << 10 | static_cast<int>(c.g) << 5 | static_cast<int>(c.b));
            }
        return seen.size();
    }

    // Mean absolute difference per colour channel, 0..255; pictures of one size.
    double meanDifference(const PngPicture& other) const {
        double sum = 0;
        for (std::size_t i = 0; i < rgba.size(); ++i)
            if (i % 4 != 3) sum += std::abs(static_cast<int>(rgba[i]) - static_cast<int>(other.rgba[i]));
        return sum / (static_cast<double>(rgba.size()) * 3 / 4);
    }
};

}  // namespace hp::testing
