/*
 * Adds the UI font to ImGui's atlas at several sizes and picks one of them for a wanted text size.
 * The constructor falls back to ImGui's built-in font, so there is a font for forSize to return.
 */
#include "render/ui_fonts.h"

#include <imgui.h>

#include "platform/log.h"

namespace hp {
namespace {

// Must stay in increasing order, as forSize takes the first that is large enough.
constexpr float bakedSizes[] = {18.0f, 36.0f, 72.0f};

// Latin-1 and the punctuation, arrows and symbols the scenes' labels use.
const ImWchar* glyphRanges() {
    // Pairs of first and last character, ended by 0. Static, as ImGui keeps the pointer until the
    // atlas is built.
    static const ImWchar ranges[] = {0x0020, 0x00FF, 0x2010, 0x206F, 0x2190, 0x21FF, 0x25A0,
                                     0x25FF, 0x2600, 0x26FF, 0x2713, 0x2718, 0};
    return ranges;
}

}  // namespace

std::filesystem::path UiFonts::defaultFile() { return "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"; }

UiFonts::UiFonts(const std::filesystem::path& trueTypeFile) {
    ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
    std::error_code error;
    if (std::filesystem::is_regular_file(trueTypeFile, error)) {
        for (float size : bakedSizes) {
            if (ImFont* font = atlas.AddFontFromFileTTF(trueTypeFile.string().c_str(), size, nullptr, glyphRanges())) {
                fonts_.push_back(font);
                sizes_.push_back(size);
            }
        }
    }
    if (fonts_.empty()) {
        Debug::log("Window: no font at " + trueTypeFile.string() + "; texts use the small built-in font");
        ImFont* font = atlas.AddFontDefault();
        fonts_.push_back(font);
        sizes_.push_back(font->FontSize);
    }
}

ImFont* UiFonts::forSize(float pixels) const {
    // A bake may be a tenth too small: 19 pixels use the 18 bake, while 21 ask for 18.9 and get
    // 36. Beyond the largest bake, that one is stretched.
    for (std::size_t i = 0; i < sizes_.size(); ++i)
        if (sizes_[i] >= pixels * 0.9f) return fonts_[i];
    return fonts_.back();
}

}  // namespace hp
