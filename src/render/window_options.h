#pragma once
#include <filesystem>

namespace hp {

// How the window opens, and where its generated pictures and sounds are.
struct WindowOptions {
    int width = 1280;
    int height = 720;
    bool vsync = true;
    std::filesystem::path generatedDir;  // atlas.json, atlas.png and sounds/*.wav

    // The build's generated folder; `--generated-dir` on the command line overrides it.
    static std::filesystem::path defaultGeneratedDir();
};

}  // namespace hp
