#pragma once
#include <string_view>
#include <utility>
#include <vector>

#include "platform/color.h"
#include "platform/component.h"
#include "platform/object.h"
#include "platform/particles/particle.h"
#include "platform/physics/physics.h"
#include "platform/random.h"
#include "platform/reflect.h"

namespace hp {

// What a particle does when it strikes a collider.
enum class ParticleCollisionResponse { kill, bounce };

template <>
struct EnumNames<ParticleCollisionResponse> {
    static constexpr std::pair<std::string_view, ParticleCollisionResponse> list[] = {
        {"kill", ParticleCollisionResponse::kill}, {"bounce", ParticleCollisionResponse::bounce}};
};

// Emits particles from its object's position into a cone around the object's
// forward axis and flies them on frame ticks of game time. With collision
// on, a particle that strikes a collider is reported to every component of
// this system's object through onParticleCollision, after the tick's moves.
class ParticleSystem : public Component {
public:
    // Emission while playing.
    float duration = 5.0f;  // seconds a play emits for, unless looping
    bool looping = true;
    bool playOnAwake = true;
    float rateOverTime = 10.0f;  // particles per second
    int burstCount = 0;          // particles emitted at once as a play begins
    int maxParticles = 1000;     // emissions beyond this many live particles are dropped

    // Each particle's start.
    float startLifetime = 5.0f;
    float startSpeed = 5.0f;
    float startSize = 1.0f;
    Color startColor = Color::white();
    float spreadAngle = 25.0f;      // degrees off the forward axis, at most
    float gravityModifier = 0.0f;   // share of world gravity

    bool collision = false;
    int collisionLayers = Physics::defaultRaycastLayers;
    ParticleCollisionResponse collisionResponse = ParticleCollisionResponse::kill;
    float bounciness = 0.5f;  // share of the speed kept by a bounce

    void play();
    void stop() { playing_ = false; }  // live particles fly on until they expire
    void clear() { particles_.clear(); }
    bool isPlaying() const { return playing_; }
    // A negative count is logged and emits nothing.
    void emit(int count);

    const std::vector<Particle>& particles() const { return particles_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }

    void awake() override;
    void update() override;

    static void reflect(Reflect<ParticleSystem>& r);

private:
    void simulate(float dt);
    bool fly(Particle& p, glm::vec3 next);  // false when a collision kills it
    void emitOverTime(float dt);
    void deliverHits();
    Particle newParticle();

    std::vector<Particle> particles_;
    std::vector<Ref<GameObject>> hits_;
    RandomSource random_;
    bool playing_ = false;
    bool burstPending_ = false;
    float playTime_ = 0.0f;
    float emitCarry_ = 0.0f;  // the fraction of a particle owed to the next tick
};

}  // namespace hp
