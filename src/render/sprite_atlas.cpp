/*
 * Loads the sprite atlas: a JSON index naming a picture, and the rectangles of the sprites within
 * it. load() reads the index, decodes the picture and then has framesOf check the rectangles
 * against the picture's real size, so the picture must come first. A failure on the way is logged
 * and ends in an empty atlas instead of an exception.
 */
#include "render/sprite_atlas.h"

#include <stb_image.h>

#include <fstream>
#include <memory>
#include <stdexcept>

#include "platform/log.h"

namespace hp {
namespace {

// A missing key throws from at(); a number written as 3.0 is refused too, as it is not stored as
// an integer.
int intAt(const Json& object, const char* key) {
    const Json& value = object.at(key);
    if (!value.is_number_integer()) throw std::runtime_error(std::string("\"") + key + "\" is not a whole number");
    return value.get<int>();
}

SpriteFrame frameOf(const std::string& name, const Json& entry, int width, int height) {
    const int x = intAt(entry, "x"), y = intAt(entry, "y"), w = intAt(entry, "w"), h = intAt(entry, "h");
    // A sprite may touch the picture's edge: in a width of 64, x 60 with w 4 fits and w 5 does
    // not.
    if (x < 0 || y < 0 || w <= 0 || h <= 0 || x + w > width || y + h > height)
        throw std::runtime_error("sprite \"" + name + "\" lies outside the picture");
    const glm::vec2 picture(static_cast<float>(width), static_cast<float>(height));
    SpriteFrame frame;
    // Pixels become fractions of the picture: x 16 and w 32 in a width of 64 give u from 0.25 to
    // 0.75.
    frame.uvMin = glm::vec2(x, y) / picture;
    frame.uvMax = glm::vec2(x + w, y + h) / picture;
    frame.size = {w, h};
    // The border may be left out and then stays zero, so the sprite is not sliced; if present, it
    // needs all four sides.
    if (const auto border = entry.find("border"); border != entry.end())
        frame.border = {intAt(*border, "left"), intAt(*border, "top"), intAt(*border, "right"),
                        intAt(*border, "bottom")};
    return frame;
}

}  // namespace

std::unordered_map<std::string, SpriteFrame> SpriteAtlas::framesOf(const Json& index, int width, int height) {
    std::unordered_map<std::string, SpriteFrame> frames;
    for (const auto& [name, entry] : index.items()) frames[name] = frameOf(name, entry, width, height);
    return frames;
}

SpriteAtlas SpriteAtlas::load(const std::filesystem::path& dir) {
    SpriteAtlas atlas;
    const std::filesystem::path indexFile = dir / "atlas.json";
    try {
        std::ifstream in(indexFile);
        if (!in) throw std::runtime_error("cannot open it");
        const Json index = Json::parse(in);
        const std::filesystem::path picture = dir / index.at("image").get<std::string>();
        int channels = 0;
        // The 4 asks for RGBA whatever the file holds. The pointer frees the pixels even if
        // framesOf throws below.
        std::unique_ptr<unsigned char, void (*)(void*)> data(
            stbi_load(picture.string().c_str(), &atlas.width_, &atlas.height_, &channels, 4), stbi_image_free);
        if (!data) throw std::runtime_error("cannot read the picture " + picture.string());
        atlas.frames_ = framesOf(index.at("sprites"), atlas.width_, atlas.height_);
        atlas.pixels_.assign(data.get(), data.get() + static_cast<std::size_t>(atlas.width_) * atlas.height_ * 4);
    } catch (const std::exception& e) {
        Debug::log("Window: no sprite atlas (" + indexFile.string() + ": " + e.what() +
                   "); sprites are drawn as plain rectangles");
        // A fresh atlas, because the failed one may already hold a width, a height or frames.
        return SpriteAtlas{};
    }
    return atlas;
}

// The pointer leads into this atlas's own map, so it must not outlive the atlas.
const SpriteFrame* SpriteAtlas::find(std::string_view name) const {
    const auto it = frames_.find(std::string(name));
    return it == frames_.end() ? nullptr : &it->second;
}

}  // namespace hp
