/*
 * Drives a ParticleSystem through engine frames and checks emission, flight, ageing, play timing
 * and collisions. The fixture supplies a stopped system with a closed cone and speed 10, so a test
 * knows where its particles are after a given number of frames. Collision cases share one
 * parameterised test, in which a component beside the system records each strike it is told of.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "platform/engine.h"
#include "platform/game_math.h"
#include "platform/particles/particle_system.h"
#include "platform/physics/box_collider.h"

namespace hp {
namespace {

// Stands beside a particle system and writes down what its particles struck.
class ParticleHitLog : public Component {
public:
    std::vector<Ref<GameObject>> struck;
    std::vector<int> liveAtCall;
    void onParticleCollision(GameObject& other) override {
        struck.push_back(&other);
        // The count is taken during the call, which lets the test see whether a killed particle is
        // already gone when the strike is reported.
        liveAtCall.push_back(getComponent<ParticleSystem>()->particleCount());
    }
};

HP_COMPONENT(ParticleHitLog);

struct Particles : ::testing::Test {
    Engine engine;

    // A quiet system at the origin shooting straight along +z.
    ParticleSystem* makeSystem() {
        auto* ps = engine.create("Sparks")->addComponent<ParticleSystem>();
        // Stopping at once leaves emission to the test, through emit() or play(), so particle
        // counts are exact.
        ps->stop();
        ps->spreadAngle = 0;
        ps->startSpeed = 10;
        return ps;
    }
    void frames(int n, float dt = 1.0f / 60) {
        for (int i = 0; i < n; ++i) engine.frame(dt);
    }
};

TEST_F(Particles, EmittedParticlesCarryTheirStartValuesFlyOnGameTimeAndExpire) {
    ParticleSystem* ps = makeSystem();
    ps->startLifetime = 0.5f;
    ps->startSize = 0.25f;
    ps->startColor = {1, 0.5f, 0, 1};
    ps->emit(20);
    ASSERT_EQ(ps->particleCount(), 20);
    const Particle& first = ps->particles()[0];
    EXPECT_EQ(first.size, 0.25f);
    EXPECT_EQ(first.color, (Color{1, 0.5f, 0, 1}));
    EXPECT_EQ(first.age, 0.0f);

    // Six frames of 1/60 s are 0.1 s, which at speed 10 carries the particle one unit along +z.
    frames(6);
    EXPECT_LT(glm::length(ps->particles()[0].position - glm::vec3(0, 0, 1)), 1e-4f);
    Time::setTimeScale(0);
    // A full second of frames at time scale 0 must add nothing to the age, which is still 0.1 s.
    frames(60);
    EXPECT_NEAR(ps->particles()[0].age, 0.1f, 1e-5f);
    Time::setTimeScale(1);
    // Now 28 counted frames have passed, 0.467 s, just short of the lifetime; three more make
    // 0.517 s.
    frames(22);
    EXPECT_EQ(ps->particleCount(), 20);
    frames(3);  // past 0.5 s of game time
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(Particles, SpreadStaysInsideTheConeAroundForwardAndGravityPullsDown) {
    ParticleSystem* ps = makeSystem();
    ps->transform()->setRotation(eulerToQuat({0, 90, 0}));  // forward is +x
    ps->spreadAngle = 30;
    ps->gravityModifier = 1;
    ps->emit(200);
    float widest = 0;
    for (const Particle& p : ps->particles()) widest = std::max(widest, angle(p.velocity, glm::vec3(1, 0, 0)));
    EXPECT_LE(widest, 30.01f);
    // The lower bound shows that 200 particles really fill the cone; a system that shot them all
    // straight ahead would satisfy the upper bound too.
    EXPECT_GT(widest, 20.0f);

    // With the cone closed again the particle starts level, so any height it loses comes from
    // gravity: half of 9.81 times 0.1 squared is 0.049.
    ps->spreadAngle = 0;
    ps->clear();
    ps->emit(1);
    frames(6);  // 0.1 s: a free fall of about 0.05
    EXPECT_NEAR(ps->particles()[0].position.y, -0.049f, 0.01f);
}

TEST_F(Particles, PlayEmitsTheBurstThenTheRateUntilTheDurationEnds) {
    ParticleSystem* ps = makeSystem();
    // Nothing expires during this test, so the live count equals everything emitted so far.
    ps->startLifetime = 100;
    ps->looping = false;
    ps->duration = 0.9f;
    ps->rateOverTime = 8;
    ps->burstCount = 5;
    ps->play();
    frames(1, 0.25f);
    // The burst of 5 comes with the first frame, and 0.25 s at 8 per second adds 2.
    EXPECT_EQ(ps->particleCount(), 5 + 2);
    frames(7, 0.25f);  // the fourth frame emits only for the 0.15 s left of the play
    // The whole play lasts 0.9 s, and 0.9 * 8 = 7.2 gives 7 whole particles; the remaining frames
    // emit nothing.
    EXPECT_EQ(ps->particleCount(), 5 + 7);
    EXPECT_FALSE(ps->isPlaying());

    ps->looping = true;
    ps->play();
    frames(8, 0.25f);
    EXPECT_TRUE(ps->isPlaying());
    // The earlier 12 are still alive. Two seconds add 16 by rate, and the burst comes once for the
    // play, although the looping 0.9 s duration has run out twice.
    EXPECT_EQ(ps->particleCount(), 5 + 7 + 5 + 16);

    ps->maxParticles = 100;
    ps->stop();
    ps->emit(1000);
    // The limit applies to live particles: 33 were there already, so only 67 of the 1000 asked for
    // are added.
    EXPECT_EQ(ps->particleCount(), 100);
}

// One collision setup with its outcome: how many strikes are reported and whether the particle is
// alive at the end. `what` becomes the name of the test.
struct CollisionCase {
    const char* what;
    bool collision;
    ParticleCollisionResponse response;
    int layerMask;
    int hits;
    bool survives;
};

class ParticleHits : public Particles, public ::testing::WithParamInterface<CollisionCase> {};

// A unit box at z = 3 on layer 8; the particle crosses its near face at z = 2.5 after 0.25 s.
TEST_P(ParticleHits, StrikeIsReportedOnceToTheSystemsComponents) {
    const CollisionCase& c = GetParam();
    GameObject* box = engine.create("Crate");
    box->layer = 8;
    box->transform().setPosition({0, 0, 3});
    box->addComponent<BoxCollider>();
    ParticleSystem* ps = makeSystem();
    auto* log = ps->gameObject()->addComponent<ParticleHitLog>();
    ps->collision = c.collision;
    ps->collisionResponse = c.response;
    ps->collisionLayers = c.layerMask;
    ps->emit(1);
    // One second of flight: an unhindered particle ends near z = 10, and a bounced one travels
    // back for 0.75 s at half speed, to about z = -1.25.
    frames(60);

    ASSERT_EQ(static_cast<int>(log->struck.size()), c.hits);
    ASSERT_EQ(ps->particleCount(), c.survives ? 1 : 0);
    // The entries are read only when a strike is expected, since the log is empty in the other
    // cases.
    if (c.hits) {
        EXPECT_EQ(log->struck[0].get(), box);
        // In the kill case both counts are 0, so the particle is removed before the component
        // hears of it; in the bounce case both are 1.
        EXPECT_EQ(log->liveAtCall[0], ps->particleCount());  // told after the tick's moves
    }
    if (c.survives) {
        const Particle& p = ps->particles()[0];
        if (c.hits) {
            EXPECT_LT(p.position.z, 2.5f);
            EXPECT_NEAR(p.velocity.z, -5.0f, 1e-3f);  // half the speed, turned back
        } else {
            EXPECT_GT(p.position.z, 3.5f);  // straight through
        }
    }
}

// The last two cases let the particle pass for different reasons: collision switched off, and a
// mask that leaves out the box's layer 8.
INSTANTIATE_TEST_SUITE_P(
    Responses, ParticleHits,
    ::testing::Values(CollisionCase{"kill", true, ParticleCollisionResponse::kill, Physics::allLayers, 1, false},
                      CollisionCase{"bounce", true, ParticleCollisionResponse::bounce, Physics::allLayers, 1, true},
                      CollisionCase{"off", false, ParticleCollisionResponse::kill, Physics::allLayers, 0, true},
                      CollisionCase{"masked", true, ParticleCollisionResponse::kill, ~(1 << 8), 0, true}),
    [](const auto& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace hp
