#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace hp {

// Every picture in the generated atlas and every generated sound clip, by the
// names that scenes use. The generators refuse to run when they disagree.
enum class SoundUse { oneShot, loop };

struct SoundEntry {
    std::string name;
    SoundUse use;
};

const std::vector<std::string>& spriteNames();
const std::vector<SoundEntry>& soundCatalogue();
const std::vector<std::string>& soundNames();

bool isSpriteName(std::string_view name);
bool isSoundName(std::string_view name);

}  // namespace hp
