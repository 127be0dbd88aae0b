/*
 * Builds the full recipe list by letting four group functions append in turn.
 */
#include "soundgen/sound_book.h"

namespace hp::sound {

std::vector<SoundRecipe> allSounds() {
    std::vector<SoundRecipe> out;
    addShotSounds(out);
    addEffectSounds(out);
    addInterfaceSounds(out);
    addLoopSounds(out);
    return out;
}

}  // namespace hp::sound
