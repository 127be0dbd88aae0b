/*
 * Runs the particles once per frame tick: update() ages and moves the live ones, then emits new
 * ones, then reports collisions. A particle emitted there therefore makes its first move on the
 * following tick. fly() collects the struck objects in hits_ and deliverHits() empties it last, so
 * a handler that emits or clears does not disturb the pass over particles_.
 */
#include "platform/particles/particle_system.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/physics/collider.h"
#include "platform/time.h"

namespace hp {

HP_COMPONENT(ParticleSystem);

namespace {

constexpr glm::vec3 gravity{0.0f, -9.81f, 0.0f};
// Rays reach this far past a particle's step, and a bounced particle restarts
// this far off the surface: a particle that ends a tick exactly on a face
// would otherwise start its next ray inside the collider and pass through.
constexpr float skin = 1e-3f;

}  // namespace

void ParticleSystem::reflect(Reflect<ParticleSystem>& r) {
    r.field("duration", &ParticleSystem::duration)
        .field("looping", &ParticleSystem::looping)
        .field("playOnAwake", &ParticleSystem::playOnAwake)
        .field("rateOverTime", &ParticleSystem::rateOverTime)
        .field("burstCount", &ParticleSystem::burstCount)
        .field("maxParticles", &ParticleSystem::maxParticles)
        .field("startLifetime", &ParticleSystem::startLifetime)
        .field("startSpeed", &ParticleSystem::startSpeed)
        .field("startSize", &ParticleSystem::startSize)
        .field("startColor", &ParticleSystem::startColor)
        .field("spreadAngle", &ParticleSystem::spreadAngle)
        .field("gravityModifier", &ParticleSystem::gravityModifier)
        .field("collision", &ParticleSystem::collision)
        .field("collisionLayers", &ParticleSystem::collisionLayers)
        .field("collisionResponse", &ParticleSystem::collisionResponse)
        .field("bounciness", &ParticleSystem::bounciness)
        .method("play", &ParticleSystem::play)
        .method("stop", &ParticleSystem::stop)
        .method("clear", &ParticleSystem::clear)
        .method("isPlaying", &ParticleSystem::isPlaying)
        .method("emit", &ParticleSystem::emit)
        .method("particleCount", &ParticleSystem::particleCount);
}

void ParticleSystem::awake() {
    if (playOnAwake) play();
}

void ParticleSystem::play() {
    // A second call during a play changes nothing; after stop() it restarts the clock. The burst
    // is only marked here and goes out in the next emitOverTime().
    if (playing_) return;
    playing_ = true;
    burstPending_ = true;
    playTime_ = 0;
    emitCarry_ = 0;
}

void ParticleSystem::emit(int count) {
    if (count < 0) {
        Debug::log("ParticleSystem on " + gameObject()->path() + ": cannot emit " + std::to_string(count) + " particles");
        return;
    }
    // With maxParticles 1000 and 990 alive, emit(25) adds 10. The outer max covers a limit lowered
    // below the live count.
    const int room = std::max(0, maxParticles - particleCount());
    for (int i = 0, n = std::min(count, room); i < n; ++i) particles_.push_back(newParticle());
}

Particle ParticleSystem::newParticle() {
    // Uniform over the cone's cap: cos(theta) is uniform between cos(spread) and 1.
    const float cosTheta = random_.range(std::cos(glm::radians(std::clamp(spreadAngle, 0.0f, 180.0f))), 1.0f);
    // Rounding can push the square just past 1, and the root of a negative number would be NaN.
    const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
    const float phi = random_.range(0.0f, glm::two_pi<float>());
    // The cone opens along local z; the object's rotation then turns it to the forward axis.
    const glm::vec3 local{sinTheta * std::cos(phi), sinTheta * std::sin(phi), cosTheta};
    const Transform& at = *transform();
    return Particle{at.position(), at.rotation() * local * startSpeed, startSize, startColor, 0.0f, startLifetime};
}

void ParticleSystem::update() {
    const float dt = Time::deltaTime();
    simulate(dt);
    emitOverTime(dt);
    deliverHits();
}

void ParticleSystem::simulate(float dt) {
    if (dt <= 0) return;
    // With gravityModifier 0.5 and dt 0.02 each particle gains 0.0981 units per second downwards.
    const glm::vec3 pull = gravity * gravityModifier * dt;
    std::erase_if(particles_, [&](Particle& p) {
        p.age += dt;
        // Expiry comes before the move, so a particle in its last tick can no longer hit anything.
        if (p.age >= p.lifetime) return true;
        p.velocity += pull;
        return !fly(p, p.position + p.velocity * dt);
    });
}

bool ParticleSystem::fly(Particle& p, glm::vec3 next) {
    if (!collision) {
        p.position = next;
        return true;
    }
    const glm::vec3 step = next - p.position;
    const float length = glm::length(step);
    RaycastHit hit;
    // The length test must come first, as a particle that stands still has no direction to divide
    // out.
    if (length <= 0 || !Physics::raycast(p.position, step / length, hit, length + skin, collisionLayers)) {
        p.position = next;
        return true;
    }
    // Recorded before the response is chosen, so a killed particle is reported as well as a
    // bounced one.
    hits_.push_back(hit.collider->gameObject());
    if (collisionResponse == ParticleCollisionResponse::kill) return false;
    // Off a floor with normal (0, 1, 0) and bounciness 0.5, velocity (3, -4, 0) becomes (1.5, 2,
    // 0). What is left of the step is dropped.
    p.velocity = glm::reflect(p.velocity, hit.normal) * bounciness;
    p.position = hit.point + hit.normal * skin;
    return true;
}

void ParticleSystem::emitOverTime(float dt) {
    if (!playing_) return;
    if (burstPending_) {
        burstPending_ = false;
        emit(burstCount);
    }
    // A play that ends inside this tick emits only for its remainder: duration 5, playTime_ 4.95
    // and dt 0.1 give 0.05 seconds.
    const float emitting = looping ? dt : std::clamp(duration - playTime_, 0.0f, dt);
    playTime_ += dt;
    // At 10 per second and dt 0.016 each tick owes 0.16, so the seventh reaches 1.12, emits one
    // particle and carries 0.12 on.
    emitCarry_ += std::max(0.0f, rateOverTime) * emitting;
    const float whole = std::floor(emitCarry_);
    emitCarry_ -= whole;
    // Capped before the cast, since converting a float too large for int is undefined. emit() has
    // no room for more than maxParticles anyway.
    emit(static_cast<int>(std::min(whole, static_cast<float>(std::max(0, maxParticles)))));
    if (!looping && playTime_ >= duration) playing_ = false;
}

void ParticleSystem::deliverHits() {
    if (hits_.empty()) return;
    // Taken out of the member so the loop below walks a list that handlers cannot reach.
    const std::vector<Ref<GameObject>> hits = std::move(hits_);
    hits_.clear();
    // Handlers may add or destroy components: the receivers are fixed before the first call.
    std::vector<Ref<Component>> receivers;
    for (const auto& c : gameObject()->components()) receivers.push_back(c.get());
    // An object struck by two particles is reported twice. Both references are tested again before
    // each call, because an earlier handler may have destroyed either one or disabled the
    // receiver.
    for (const Ref<GameObject>& other : hits)
        for (const Ref<Component>& receiver : receivers)
            if (other && receiver && receiver->isActiveAndEnabled()) receiver->onParticleCollision(*other);
}

}  // namespace hp
