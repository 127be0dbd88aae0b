#pragma once
#include "platform/component.h"
#include "platform/object.h"
#include "platform/reflect.h"
#include "platform/transform.h"

namespace hp {

// Keeps a target and moves towards it on the fixed tick.
class FollowTarget : public Component {
public:
    Ref<Transform> target;
    bool autoTargetPlayer = true;

    virtual void SetTarget(Transform* newTransform);
    void FindTargetPlayer();
    Transform* Target() const { return target.get(); }

    // Derived rigs list these beside their own fields.
    template <class T>
    static void reflectFollow(Reflect<T>& r) {
        r.field("target", &FollowTarget::target)
            .field("autoTargetPlayer", &FollowTarget::autoTargetPlayer)
            .method("SetTarget", &FollowTarget::SetTarget)
            .method("FindTargetPlayer", &FollowTarget::FindTargetPlayer)
            .method("Target", &FollowTarget::Target);
    }

protected:
    void start() override;
    virtual void Follow(float deltaTime) = 0;

private:
    void fixedUpdate() final;
};

}  // namespace hp
