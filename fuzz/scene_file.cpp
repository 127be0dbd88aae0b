// An arbitrary file loaded as a scene file, as the console's `load` loads it
// (built, checked against the build list, taken live). It either loads or is
// refused with one SceneFileError line naming the file; nothing else may escape.
#include <filesystem>
#include <fstream>
#include <string>

#include "fuzz_target.h"
#include "platform/engine.h"
#include "support/temp_assets.h"

namespace {

// Templates are the game's own, so a fuzzed scene can place real soldiers and vehicles.
struct Rig {
    hp::testing::TempAssets assets;
    hp::Engine engine;
    Rig() {
        assets.buildList(R"(["Start", "Fuzz"])");
        std::filesystem::remove(assets.dir() / "templates");
        std::filesystem::create_directory_symlink(std::filesystem::path(HP_ASSET_DIR) / "templates", assets.dir() / "templates");
        engine.scenes().setAssetDirectory(assets.dir());
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Rig rig;
    const std::filesystem::path file = rig.assets.dir() / "scenes" / "Fuzz.json";
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    try {
        rig.engine.scenes().loadNow(std::string("Fuzz"), rig.engine);
    } catch (const hp::SceneFileError& e) {
        const std::string message = e.what();
        if (message.find('\n') != std::string::npos) hp::fuzz::fault("a load error spans lines");
        if (message.rfind(file.string() + ": ", 0) != 0) hp::fuzz::fault("a load error does not name the file");
    }
    return 0;
}
