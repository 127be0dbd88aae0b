/*
 * Compares the cost of a ray cast through the engine's physics layer with the same ray handed
 * straight to Bullet. Both benchmarks build their own range of 200 colliders and 500 rays from one
 * fixed seed, so they shoot identical rays at identical scenery, and the difference in time is the
 * layer's own cost. One iteration casts the whole set of rays.
 */
#include <benchmark/benchmark.h>

#include <array>
#include <random>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "platform/engine.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/sphere_collider.h"

namespace hp {
namespace {

constexpr int colliderCount = 200;
constexpr int raysPerIteration = 500;
constexpr float shotRange = 100;  // the game's shot rays reach this far

struct Ray {
    glm::vec3 origin, direction;
};

// A level's worth of scenery and soldiers: mixed shapes on a few layers,
// shot at from random points toward random points among them.
class ShootingRange {
public:
    ShootingRange() {
        // The draws come in a fixed order from this seed, so adding or reordering one changes the
        // scene and rays for both benchmarks.
        std::mt19937 random(7);
        std::uniform_real_distribution<float> across(-40, 40), height(0, 6), size(0.3f, 3);
        const std::array<int, 4> layers{0, 8, 9, 10};
        for (int i = 0; i < colliderCount; ++i) {
            GameObject* o = engine_.create("Thing");
            o->transform().setPosition({across(random), height(random), across(random)});
            // Layers repeat every four and shapes every three, so each pairing turns up once in
            // twelve: thing 5 is a sphere on layer 8.
            o->layer = layers[i % layers.size()];
            switch (i % 3) {
                case 0: o->addComponent<BoxCollider>()->size = {size(random), size(random), size(random)}; break;
                case 1: o->addComponent<SphereCollider>()->radius = size(random) / 2; break;
                default: {
                    auto* capsule = o->addComponent<CapsuleCollider>();
                    capsule->radius = size(random) / 4;
                    capsule->height = size(random) * 2;
                }
            }
        }
        // No frame is run here, so the positions set above are passed to physics explicitly before
        // the first ray.
        Physics::syncTransforms();
        for (int i = 0; i < raysPerIteration; ++i) {
            const glm::vec3 from{across(random), height(random), across(random)};
            const glm::vec3 to{across(random), height(random), across(random)};
            // The direction is unit length, so the range counts in world units. Opposite corners
            // lie about 113 apart, so a ray can end short of its target.
            rays_.push_back({from, glm::normalize(to - from)});
        }
    }

    const std::vector<Ray>& rays() const { return rays_; }
    btDynamicsWorld& bullet() { return *engine_.service<PhysicsWorld>().bulletWorld(); }

private:
    Engine engine_;
    std::vector<Ray> rays_;
};

void BM_RaycastThroughPhysics(benchmark::State& state) {
    ShootingRange range;
    int hits = 0;
    for (auto _ : state) {
        hits = 0;
        // The count restarts with each pass, so the counter shows the hits of one pass of 500
        // rays, not a total that grows with the iterations.
        for (const Ray& r : range.rays()) {
            RaycastHit hit;
            hits += Physics::raycast(r.origin, r.direction, hit, shotRange, Physics::allLayers);
            benchmark::DoNotOptimize(hit);
        }
    }
    state.counters["hits"] = hits;
    state.SetItemsProcessed(state.iterations() * raysPerIteration);
}
BENCHMARK(BM_RaycastThroughPhysics);

void BM_RaycastThroughBullet(benchmark::State& state) {
    ShootingRange range;
    btDynamicsWorld& world = range.bullet();
    int hits = 0;
    for (auto _ : state) {
        hits = 0;
        for (const Ray& r : range.rays()) {
            const btVector3 from(r.origin.x, r.origin.y, r.origin.z);
            // Bullet takes two end points instead of a direction and a length.
            const glm::vec3 end = r.origin + r.direction * shotRange;
            const btVector3 to(end.x, end.y, end.z);
            // The callback keeps the closest hit found so far, so each ray needs a fresh one.
            btCollisionWorld::ClosestRayResultCallback callback(from, to);
            world.rayTest(from, to, callback);
            hits += callback.hasHit();
            benchmark::DoNotOptimize(callback.m_hitPointWorld);
        }
    }
    state.counters["hits"] = hits;
    state.SetItemsProcessed(state.iterations() * raysPerIteration);
}
BENCHMARK(BM_RaycastThroughBullet);

}  // namespace
}  // namespace hp
