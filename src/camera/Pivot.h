#pragma once
#include <glm/vec3.hpp>

#include "camera/FollowTarget.h"

namespace hp {

// Finds the rig's camera (the first one below the root) and the object
// turned for tilt.
class Pivot : public FollowTarget {
public:
    Ref<Transform> cam;
    Ref<Transform> pivot;
    glm::vec3 lastTargetPosition{0};  // kept for the scenes; nothing reads it in play

    static void reflect(Reflect<Pivot>& r) { reflectPivot(r); }

    template <class T>
    static void reflectPivot(Reflect<T>& r) {
        reflectFollow(r);
        r.field("cam", &Pivot::cam)
            .field("pivot", &Pivot::pivot)
            .field("lastTargetPosition", &Pivot::lastTargetPosition);
    }

protected:
    void awake() override;
    void Follow(float deltaTime) override;

    Transform* findCamera() const;
};

}  // namespace hp
