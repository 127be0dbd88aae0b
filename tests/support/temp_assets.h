/*
 * Creates a randomly named folder under the system's temporary directory, fills it on request and
 * deletes the whole tree in the destructor. Its files last only as long as the object does.
 */
#pragma once
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace hp::testing {

// A throwaway asset folder: scenes/, templates/ and a build list, removed afterwards.
class TempAssets {
public:
    TempAssets() {
        std::random_device seed;
        dir_ = std::filesystem::temp_directory_path() / ("hp-assets-" + std::to_string(seed()));
        std::filesystem::create_directories(dir_ / "scenes");
        std::filesystem::create_directories(dir_ / "templates");
    }
    ~TempAssets() { std::filesystem::remove_all(dir_); }

    const std::filesystem::path& dir() const { return dir_; }
    void scene(const std::string& name, const std::string& json) const { write(dir_ / "scenes" / (name + ".json"), json); }
    void templateFile(const std::string& name, const std::string& json) const {
        write(dir_ / "templates" / (name + ".json"), json);
    }
    // The argument is pasted in as JSON, not quoted: ["Start"] becomes {"scenes": ["Start"]}.
    void buildList(const std::string& namesJson) const {
        write(dir_ / "scenes" / "build.json", "{\"scenes\": " + namesJson + "}");
    }

private:
    // The temporary stream closes at the end of the statement, so a reader can open the file
    // straight afterwards.
    static void write(const std::filesystem::path& file, const std::string& text) { std::ofstream(file) << text; }
    std::filesystem::path dir_;
};

}  // namespace hp::testing
