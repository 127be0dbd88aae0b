#include <benchmark/benchmark.h>

#include <functional>

#include "level/EnemyBehavior.h"
#include "level/GamePlayScript.h"
#include "level/Level_Selection.h"
#include "platform/animation/animator.h"
#include "platform/engine.h"
#include "player/InputManager.h"

namespace {

using namespace hp;

constexpr int soldierBodies = 20;
constexpr float frameTime = 1.0f / 60;

// Level 1 on foot with the player aiming and 20 alerted soldiers in their
// cover cycles: every humanoid plays its shared controller, and the player's
// look-at and hand goals are solved each frame.
struct AnimatedLevel {
    Engine engine;

    AnimatedLevel() {
        Level_Selection::currentLevel = 1;
        Level_Selection::currentMode = 1;
        Level_Selection::CurrentEnemies = soldierBodies;
        engine.scenes().loadNow(4, engine);
        engine.frame(frameTime);
        GamePlayScript* game = GamePlayScript::Instance();
        for (int i = 1; i < soldierBodies; ++i) game->InstantiateEnemies();
        float x = -19;
        for (GameObject* body : GameObject::findGameObjectsWithTag("EnemyBody"))
            body->transform().setPosition({x += 2, 0, 30});
        EnemyBehavior::IsPlayerFiring = true;
        GameObject::findWithTag("Player")->getComponent<InputManager>()->aim(true);
        for (int i = 0; i < 120; ++i) engine.frame(frameTime);
    }
};

// One animation pass: states, events, hooks, bone clips, the IK pass and its solve.
void BM_AnimationPassOfTheLevel(benchmark::State& state) {
    AnimatedLevel level;
    int animators = 0;
    level.engine.forEachLoadedObject([&](GameObject& o) {
        animators += o.getComponent<Animator>() != nullptr;
        return false;
    });
    for (auto _ : state)
        for (const std::function<void()>& pass : level.engine.animationPass) pass();
    state.counters["animators"] = animators;
}
BENCHMARK(BM_AnimationPassOfTheLevel);

}  // namespace
