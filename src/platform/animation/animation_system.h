#pragma once
#include <vector>

#include "platform/engine.h"

namespace hp {

class Animator;

// Runs the enabled animators on active objects once a frame, in the
// engine's animation pass: states, hooks, events, root motion, tracks, IK.
class AnimationSystem : public Service {
public:
    explicit AnimationSystem(Engine& engine);

    void add(Animator& animator);
    void remove(Animator& animator);

private:
    void runPass();

    Engine& engine_;
    std::vector<Ref<Animator>> animators_;
    std::vector<Ref<Animator>> passList_;  // a copy: hooks and events add and remove animators
};

}  // namespace hp
