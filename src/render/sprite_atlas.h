#pragma once
#include <filesystem>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/reflect.h"

namespace hp {

// Where one sprite sits in the atlas picture.
struct SpriteFrame {
    glm::vec2 uvMin{0.0f};  // top-left, as the picture's rows run
    glm::vec2 uvMax{1.0f};
    glm::vec2 size{0.0f};    // pixels
    glm::vec4 border{0.0f};  // left, top, right, bottom in pixels: the edges kept when stretched
    bool sliced() const { return border != glm::vec4(0.0f); }
};

// The generated sprite atlas: the RGBA picture and the frame of each sprite
// by name. One that cannot be read is empty, so every sprite draws as a
// tinted rectangle.
class SpriteAtlas {
public:
    // Reads atlas.json and the picture it names from `dir`; problems go to the log.
    static SpriteAtlas load(const std::filesystem::path& dir);
    // The frames of an atlas index (its "sprites" object) for a picture of that size.
    // Throws std::runtime_error naming the sprite that is out of the picture.
    static std::unordered_map<std::string, SpriteFrame> framesOf(const Json& index, int width, int height);

    const SpriteFrame* find(std::string_view name) const;
    bool empty() const { return pixels_.empty(); }
    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<unsigned char>& pixels() const { return pixels_; }

private:
    std::unordered_map<std::string, SpriteFrame> frames_;
    std::vector<unsigned char> pixels_;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace hp
