#pragma once

namespace hp::bot {

// What a level's tactics counted while they played it: the shots the bot
// fired, the ones that struck an enemy, and of those the head shots.
struct LevelTally {
    int shots = 0;
    int hits = 0;
    int headShots = 0;
};

}  // namespace hp::bot
