// hp_soundgen: synthesises every sound clip of the catalogue as a WAV file.
#include <atomic>
#include <exception>
#include <filesystem>
#include <iostream>
#include <thread>
#include <vector>

#include <CLI/CLI.hpp>

#include "common/catalogue_match.h"
#include "platform/asset_catalogue.h"
#include "soundgen/sound_book.h"
#include "soundgen/wav_writer.h"

namespace {

void writeAll(const std::vector<hp::sound::SoundRecipe>& recipes, const std::filesystem::path& dir) {
    std::atomic<std::size_t> next{0};
    std::atomic<bool> failed{false};
    std::exception_ptr failure;
    auto worker = [&] {
        while (!failed) {
            const std::size_t i = next++;
            if (i >= recipes.size()) return;
            try {
                hp::sound::writeWav(dir / (recipes[i].name + ".wav"), recipes[i].make());
            } catch (...) {
                if (!failed.exchange(true)) failure = std::current_exception();
            }
        }
    };
    std::vector<std::jthread> threads;
    for (unsigned t = 0; t < std::max(1u, std::thread::hardware_concurrency()); ++t) threads.emplace_back(worker);
    threads.clear();
    if (failure) std::rethrow_exception(failure);
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Synthesises the game's sound clips as 16-bit mono WAV files."};
    std::filesystem::path outDir;
    app.add_option("--out", outDir, "folder for NAME.wav")->required();
    CLI11_PARSE(app, argc, argv);
    try {
        const std::vector<hp::sound::SoundRecipe> recipes = hp::sound::allSounds();
        std::vector<std::string> names;
        for (const auto& recipe : recipes) names.push_back(recipe.name);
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
