/*
 * Keeps a list of animators and, once per animation pass, advances those that are active by scaled
 * or unscaled frame time, as each one's update mode asks.
 */
#include "platform/animation/animation_system.h"

#include <algorithm>

#include "platform/animation/animator.h"

namespace hp {

AnimationSystem::AnimationSystem(Engine& engine) : engine_(engine) {
    engine.animationPass.push_back([this] { runPass(); });
}

void AnimationSystem::add(Animator& animator) { animators_.emplace_back(&animator); }

void AnimationSystem::remove(Animator& animator) {
    // Entries whose animator is already gone are dropped along with the one asked for.
    std::erase_if(animators_, [&](const Ref<Animator>& a) { return !a || a.get() == &animator; });
}

void AnimationSystem::runPass() {
    const Clock& clock = engine_.clock();
    passList_ = animators_;
    for (const Ref<Animator>& ref : passList_) {
        Animator* a = ref.get();
        if (!a || !a->isActiveAndEnabled() || a->gameObject()->isDestroying()) continue;
        a->advance(a->updateMode == AnimatorUpdateMode::UnscaledTime ? clock.unscaledDeltaTime : clock.deltaTime);
    }
}

}  // namespace hp
