// hp_artgen: draws every sprite of the catalogue into one atlas.
#include <exception>
#include <filesystem>
#include <iostream>
#include <vector>

#include <CLI/CLI.hpp>

#include "artgen/atlas_writer.h"
#include "artgen/sprite_book.h"
#include "common/catalogue_match.h"
#include "common/parallel_for.h"
#include "platform/asset_catalogue.h"

namespace {

constexpr int atlasWidth = 2048;
constexpr int atlasPadding = 2;

// Creates every canvas before the parallel loop starts, so the vector never reallocates while jobs
// hold references into it. Job i writes only to picture i, which means a recipe's draw function
// must not change state shared with another.
std::vector<hp::art::Canvas> drawAll(const std::vector<hp::art::SpriteRecipe>& recipes) {
    std::vector<hp::art::Canvas> pictures;
    for (const auto& recipe : recipes) pictures.emplace_back(recipe.width, recipe.height);
    hp::tools::parallelFor(recipes.size(), [&](std::size_t i) { recipes[i].draw(pictures[i]); });
    return pictures;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Draws the game's sprites into one atlas picture and its index."};
    std::filesystem::path outDir;
    app.add_option("--out", outDir, "folder for atlas.png and atlas.json")->required();
    // On a bad option or a help request this macro returns from main with the parser's exit code.
    CLI11_PARSE(app, argc, argv);
    try {
        const std::vector<hp::art::SpriteRecipe> recipes = hp::art::allSprites();
        std::vector<std::string> names;
        std::vector<hp::art::PackedRect> sizes;
        for (const auto& recipe : recipes) {
            // Names, sizes and pictures all keep the order of the recipes, so one index means the
            // same sprite throughout.
            names.push_back(recipe.name);
            sizes.push_back({0, 0, recipe.width, recipe.height});
        }
        // The names are compared with the catalogue before any packing, drawing or writing begins.
        hp::tools::requireSameNames(hp::spriteNames(), names, "sprites");
        const hp::art::AtlasLayout layout = hp::art::packAtlas(sizes, atlasWidth, atlasPadding);
        std::filesystem::create_directories(outDir);
        hp::art::writeAtlas(outDir, recipes, drawAll(recipes), layout);
        std::cout << "hp_artgen: " << recipes.size() << " sprites in a " << layout.width << "x" << layout.height
                  << " atlas at " << outDir.string() << '\n';
    } catch (const std::exception& e) {
        std::cerr << "hp_artgen: " << e.what() << '\n';
        // The non-zero code lets a calling build step notice the failure.
        return 1;
    }
    return 0;
}
