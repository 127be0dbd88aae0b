#pragma once
#include <filesystem>
#include <vector>

struct ImFont;

namespace hp {

// The UI's typeface baked at a few sizes into the ImGui font atlas; texts
// take the nearest bake at or above their size and scale it down. Without
// the TrueType file the game still runs on ImGui's own small font.
class UiFonts {
public:
    // Call with a current ImGui context, before its font atlas is built.
    explicit UiFonts(const std::filesystem::path& trueTypeFile);

    ImFont* forSize(float pixels) const;

    // Where Debian's fonts-dejavu-core puts the bold face.
    static std::filesystem::path defaultFile();

private:
    std::vector<ImFont*> fonts_;  // by increasing size
    std::vector<float> sizes_;
};

}  // namespace hp
