#pragma once
#include <functional>
#include <string>
#include <vector>

#include "soundgen/sound_buffer.h"

namespace hp::sound {

struct SoundRecipe {
    std::string name;
    std::function<SoundBuffer()> make;
};

// Every clip of the game, grouped by where it is heard.
std::vector<SoundRecipe> allSounds();

void addShotSounds(std::vector<SoundRecipe>& out);
void addEffectSounds(std::vector<SoundRecipe>& out);
void addInterfaceSounds(std::vector<SoundRecipe>& out);
void addLoopSounds(std::vector<SoundRecipe>& out);

}  // namespace hp::sound
