#pragma once
#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/reflect.h"
#include "platform/transform.h"

namespace hp {

class Animator;
class StatesManager;

// Makes the head and body look at the aim point, points the weapon holder
// along the aim and keeps both hands on their targets.
class IkHandler : public Component {
public:
    float lookWeight = 1;
    float bodyWeight = 0.8f;
    float headWeight = 1;
    float clampWeight = 1;
    float targetWeight = 0;
    Ref<Transform> weaponHolder;
    Ref<Transform> rightShoulder;
    Ref<Transform> overRideLookTarget;
    Ref<Transform> rightHandIKTarget;
    Ref<Transform> leftHandIKTarget;
    float rightHandIKweight = 0;
    float leftHandIKweight = 0;
    Ref<Transform> aimHelper;

    void start() override;
    void fixedUpdate() override;
    void onAnimatorIK(int layer) override;

    void HandleShoulderRotation();

    static void reflect(Reflect<IkHandler>& r);

private:
    Ref<Animator> anim;
    Ref<StatesManager> states;

    void followAim();
};

}  // namespace hp
