// Feeds every file of the given folders (or the given files) to the target once, without fuzzing.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <vector>

#include "fuzz_target.h"

namespace {

namespace fs = std::filesystem;

// Takes only the regular files directly inside a folder; subfolders are not entered. They are
// sorted because directory iteration has no defined order. A path that is not a folder comes back
// unchanged, so main reports a missing one.
std::vector<fs::path> inputsOf(const fs::path& argument) {
    if (!fs::is_directory(argument)) return {argument};
    std::vector<fs::path> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(argument))
        if (entry.is_regular_file()) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace

int main(int argc, char** argv) {
    std::size_t replayed = 0;
    for (int i = 1; i < argc; ++i) {
        for (const fs::path& file : inputsOf(argv[i])) {
            std::ifstream in(file, std::ios::binary);
            if (!in) {
                std::cerr << "corpus replay: cannot read " << file << '\n';
                return 1;
            }
            const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
            // Printed before the input runs: a fault aborts the process, so the last name on
            // stderr is the input that caused it.
            std::cerr << "corpus replay: " << file.filename().string() << '\n';
            LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
            ++replayed;
        }
    }
    std::cerr << "corpus replay: " << replayed << " inputs\n";
    // An empty corpus would pass while testing nothing.
    return replayed > 0 ? 0 : 1;
}
