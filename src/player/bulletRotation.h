#pragma once
#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/reflect.h"
#include "platform/transform.h"

namespace hp {

class LineRenderer;

// The slow-motion bullet of the last kill: spins, draws its trail, kills the
// soldier it reaches and ends the slow motion; its child 2 is the bullet camera.
class bulletRotation : public Component {
public:
    static inline Ref<bulletRotation> insctance;

    Ref<GameObject> bullet;        // child 0, the model
    Ref<Transform> MycameraPos;    // child 2, the bullet camera
    float count = 0;
    Ref<GameObject> blood;

    void awake() override;
    void update() override;
    void onCollisionEnter(const Collision& collision) override;

    void DestSlowMotion();
    void dest();
    void AnimationFunction();
    void Delay();

    static void reflect(Reflect<bulletRotation>& r);

private:
    void killSoldier(GameObject& body);
};

}  // namespace hp
