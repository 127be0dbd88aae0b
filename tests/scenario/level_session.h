#pragma once
#include <string>

#include "level/EnemyBehavior.h"
#include "meta_a_session.h"
#include "platform/engine.h"

namespace hp::scenario {

// A level played through the console on the real level scene. The level
// parameters are process-wide, so every session sets all of them itself.
struct LevelSession : MetaSession {
    static constexpr float step = 0.25f;  // exact in binary: timers land on whole values
    // Off: the level's pre-placed soldiers are taken away before the first frame, so only reinforcements come.
    bool placedSoldiers = true;

    void play(int level, int mode, float timeLimit = 100, int enemies = 5, int sky = 1) {
        parameter("currentLevel", level);
        parameter("currentMode", mode);
        parameter("currentDifficulty", 1.0);
        parameter("currentSkybox", sky);
        parameter("CurrentEnemies", enemies);
        parameter("currentTime", timeLimit);
        load(4);
        if (!placedSoldiers)
            run({{"op", "object"}, {"path", "/Enemies/Level" + std::to_string(level)}, {"active", false}});
        frames(1);
    }
    void parameter(const char* field, const Json& value) {
        run({{"op", "set"}, {"component", "Level_Selection"}, {"field", field}, {"value", value}});
    }
    void frames(int n) { run({{"op", "frames"}, {"n", n}, {"dt", step}}); }

    Json call(const char* method, const Json& arg = nullptr) {
        Json command{{"op", "call"}, {"component", "GamePlayScript"}, {"method", method}, {"path", "/GamePlay"}};
        if (!arg.is_null()) command["arg"] = arg;
        return run(command);
    }
    Json controller(const char* field) {
        return run({{"op", "get"}, {"component", "GamePlayScript"}, {"field", field}, {"path", "/GamePlay"}})["value"];
    }
    void setController(const char* field, const Json& value) {
        run({{"op", "set"}, {"component", "GamePlayScript"}, {"field", field}, {"path", "/GamePlay"}, {"value", value}});
    }
    Json clock() { return run({{"op", "time"}}); }
    bool shown(const std::string& path) { return active(path); }
    std::string timer() { return text("/Canvas/Timer"); }

    Json bodyPaths() { return run({{"op", "find"}, {"tag", "EnemyBody"}})["paths"]; }
    int bodies() { return static_cast<int>(bodyPaths().size()); }
    // The first living soldier: the one a kill through the console reaches.
    Json soldier(const char* field) {
        return run({{"op", "get"}, {"component", "EnemyBehavior"}, {"field", field}})["value"];
    }
    // A kill as the shooting will make it: health to 0, one fewer to kill,
    // the body removed `removeAfter` seconds of game time later. The console
    // has no destroy operation, so the removal goes through the engine.
    void killSoldier(float removeAfter = 0) {
        run({{"op", "set"}, {"component", "EnemyBehavior"}, {"field", "Health"}, {"value", 0}});
        setController("EnemiesRemainig", controller("EnemiesRemainig").get<int>() - 1);
        destroy(findObjectOfType<EnemyBehavior>()->gameObject(), removeAfter);
    }
};

}  // namespace hp::scenario
