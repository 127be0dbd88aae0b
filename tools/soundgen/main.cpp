// hp_soundgen: synthesises every sound clip of the catalogue as a WAV file.
#include <exception>
#include <filesystem>
#include <iostream>
#include <vector>

#include <CLI/CLI.hpp>

#include "common/catalogue_match.h"
#include "common/parallel_for.h"
#include "platform/asset_catalogue.h"
#include "soundgen/sound_book.h"
#include "soundgen/wav_writer.h"

namespace {

// Each job renders one clip and writes it to its own file, sharing only the recipe list, which is
// read and not changed. The first failure comes back through parallelFor to the handler in main.
void writeAll(const std::vector<hp::sound::SoundRecipe>& recipes, const std::filesystem::path& dir) {
    hp::tools::parallelFor(recipes.size(), [&](std::size_t i) {
        hp::sound::writeWav(dir / (recipes[i].name + ".wav"), recipes[i].make());
    });
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Synthesises the game's sound clips as 16-bit mono WAV files."};
    std::filesystem::path outDir;
    app.add_option("--out", outDir, "folder for NAME.wav")->required();
    // This macro returns from main itself on a parse error or a help request, so nothing below
    // runs then.
    CLI11_PARSE(app, argc, argv);
    try {
        const std::vector<hp::sound::SoundRecipe> recipes = hp::sound::allSounds();
        std::vector<std::string> names;
        for (const auto& recipe : recipes) names.push_back(recipe.name);
        // Checked before the folder is created, so a mismatch writes nothing. It also rules out
        // duplicate names, which would let two workers write the same file.
        hp::tools::requireSameNames(hp::soundNames(), names, "sounds");
        std::filesystem::create_directories(outDir);
        writeAll(recipes, outDir);
        std::cout << "hp_soundgen: " << recipes.size() << " clips at " << outDir.string() << '\n';
    } catch (const std::exception& e) {
        std::cerr << "hp_soundgen: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
