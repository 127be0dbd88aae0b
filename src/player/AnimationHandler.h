#pragma once
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/reflect.h"
#include "platform/transform.h"

namespace hp {

class Animator;

// Cover: the left and right controls send the player running to the
// neighbouring hide point; reaching one rolls the player into cover.
class AnimationHandler : public Component {
public:
    // Settled in cover; while false the body turns toward the target hide point.
    static inline bool isHiding = false;

    Ref<GameObject> hidePointsParent;  // child n - 1 for level n, its children the three hide points
    std::vector<Ref<Transform>> HidePoints;
    int HidePointsCount = 1;
    float RotationSpeed = 8;
    Ref<Animator> anim;

    void start() override;
    void fixedUpdate() override;
    void onTriggerEnter(Collider& other) override;

    void ButtonAssignment(std::string btnName);
    void Hiding();

    static void reflect(Reflect<AnimationHandler>& r);

private:
    glm::vec3 _direction{0.0f};
    glm::quat _lookRotation{1, 0, 0, 0};
    // The hide point the player last arrived at, until a move heads back to it.
    Ref<GameObject> arrivedAt;

    void startMove();
    void showHud(bool on) const;
    void faceForwardUpright();
};

}  // namespace hp
