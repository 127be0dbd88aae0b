#pragma once
#include <glm/vec2.hpp>

#include "platform/component.h"
#include "platform/reflect.h"

namespace hp {

class Body2D;

// A simulated 2D body in the x-y plane. It does not spin: the game's 2D
// setting only moves projectiles. Mass is 1.
class Rigidbody2D final : public Component {
public:
    float gravityScale = 1.0f;
    bool isKinematic = false;

    static void reflect(Reflect<Rigidbody2D>& r) {
        r.field("gravityScale", &Rigidbody2D::gravityScale).field("isKinematic", &Rigidbody2D::isKinematic);
    }

    void onEnable() override;
    void onDisable() override;

    glm::vec2 velocity() const;
    void setVelocity(glm::vec2 v);

private:
    friend class PhysicsWorld2D;
    Body2D* body_ = nullptr;
    glm::vec2 restingVelocity_{0.0f};  // kept while not simulated
};

}  // namespace hp
