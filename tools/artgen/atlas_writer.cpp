/*
 * Copies each picture into one large RGBA image at its packed rectangle, saves that as a PNG, then
 * writes a JSON index of the sprites. Recipes, pictures and rectangles are matched by position
 * alone, so the three lists must share one order. The image goes first: if saving it throws, the
 * index is not touched.
 */
#include "artgen/atlas_writer.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <stdexcept>

#include <nlohmann/json.hpp>
#include <stb/stb_image_write.h>

namespace hp::art {
namespace {

class AtlasImage {
public:
    AtlasImage(int w, int h) : w_(w), h_(h), bytes_(static_cast<std::size_t>(w) * h * 4, 0) {}

    // The picture, plus a one-pixel copy of its edge around it so that
    // filtered sampling at the edge does not pick up a neighbour.
    void place(const Canvas& picture, const PackedRect& r) {
        // Both loops run one step past each side and the clamp folds that step back: for r.h = 4,
        // y = -1 reads row 0 and y = 4 reads row 3. The copy lies in the packer's padding, so
        // neighbours need 2 free pixels between them to keep their copies apart.
        for (int y = -1; y <= r.h; ++y) {
            for (int x = -1; x <= r.w; ++x) {
                const int sx = std::clamp(x, 0, r.w - 1), sy = std::clamp(y, 0, r.h - 1);
                put(r.x + x, r.y + y, picture.at(sx, sy));
            }
        }
    }

    void save(const std::filesystem::path& file) const {
        if (!stbi_write_png(file.string().c_str(), w_, h_, 4, bytes_.data(), w_ * 4)) {
            throw std::runtime_error("cannot write " + file.string());
        }
    }

private:
    void put(int x, int y, const Rgba& premultiplied) {
        if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
        const float a = premultiplied.a;
        // Undoes the premultiplication: red 0.25 at alpha 0.5 becomes 0.5, stored as byte 128.
        // Zero alpha gives a zero pixel without dividing.
        const Rgba straight = a > 0 ? Rgba(premultiplied.r / a, premultiplied.g / a, premultiplied.b / a, a) : Rgba(0);
        std::uint8_t* px = &bytes_[(static_cast<std::size_t>(y) * w_ + x) * 4];
        for (int c = 0; c < 4; ++c) px[c] = static_cast<std::uint8_t>(std::lround(std::clamp(straight[c], 0.0f, 1.0f) * 255));
    }

    int w_, h_;
    std::vector<std::uint8_t> bytes_;
};

nlohmann::ordered_json indexJson(const std::vector<SpriteRecipe>& recipes, const AtlasLayout& layout) {
    nlohmann::ordered_json sprites = nlohmann::ordered_json::object();
    for (std::size_t i = 0; i < recipes.size(); ++i) {
        const PackedRect& r = layout.rects[i];
        nlohmann::ordered_json entry = {{"x", r.x}, {"y", r.y}, {"w", r.w}, {"h", r.h}};
        const NineSlice& b = recipes[i].border;
        // Readers of the index must treat the border as optional.
        if (!b.empty()) entry["border"] = {{"left", b.left}, {"top", b.top}, {"right", b.right}, {"bottom", b.bottom}};
        // A repeated name replaces the earlier entry.
        sprites[recipes[i].name] = entry;
    }
    return {{"image", "atlas.png"}, {"width", layout.width}, {"height", layout.height}, {"sprites", sprites}};
}

}  // namespace

void writeAtlas(const std::filesystem::path& dir, const std::vector<SpriteRecipe>& recipes,
                const std::vector<Canvas>& pictures, const AtlasLayout& layout) {
    AtlasImage image(layout.width, layout.height);
    for (std::size_t i = 0; i < pictures.size(); ++i) image.place(pictures[i], layout.rects[i]);
    image.save(dir / "atlas.png");
    const std::filesystem::path indexFile = dir / "atlas.json";
    std::ofstream out(indexFile);
    out << indexJson(recipes, layout).dump(2) << '\n';
    // Stream errors persist, so this one check also catches a failed open.
    if (!out) throw std::runtime_error("cannot write " + indexFile.string());
}

}  // namespace hp::art
