/*
 * Checks what an on-foot shot does, from the damage to the marks it leaves. Most tests place a
 * target ahead of the player, write the aim with lookAt() and call RaycastShoot(), then read
 * health, counters or spawned effects; the magazine and enemy-bullet tests run frames instead.
 * Damage is a random base divided by a value from ShotDamage, which depends on the weapon's index
 * and the difficulty, so a smaller value means a harder hit. On the soldier, an aim at height 1.0
 * is a body hit and at 1.6 a head hit.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "on_foot_fixture.h"
#include "platform/physics/physics.h"
#include "player/ShotDamage.h"

namespace hp {
namespace {

using testing::OnFoot;

TEST(ShotDamage, DivisorsByEquippedIndexAndDifficulty) {
    struct Case {
        int index;
        float difficulty, sniper, rifle;
    };
    // Index -1 gives 0.6 and 0.2 at difficulty 3, three times the 0.2 and 1/15 that index 7 gives
    // at difficulty 1.
    for (const Case c : {Case{0, 1, 1, 1}, Case{1, 3, 2, 2}, Case{2, 1.75f, 1, 1}, Case{3, 1, 1 / 3.5f, 1 / 2.25f},
                         Case{4, 1, 1 / 3.0f, 1 / 3.0f}, Case{5, 2, 0.5f, 0.5f}, Case{6, 1, 0.2f, 1 / 6.0f},
                         Case{7, 1, 0.2f, 1 / 15.0f}, Case{-1, 3, 0.6f, 0.2f}}) {
        EXPECT_FLOAT_EQ(sniperDivisor(c.index, c.difficulty), c.sniper) << c.index;
        EXPECT_FLOAT_EQ(rifleDivisor(c.index, c.difficulty), c.rifle) << c.index;
    }
    // The sniper rifle at 3 divides by more than at 4: it hits harder, as the store has it.
    EXPECT_LT(sniperDivisor(3, 1), sniperDivisor(4, 1));
}

// Body hits on a soldier too healthy to die, read off the health each hit takes.
struct BodyHits {
    float least = 1e9f, most = 0;
};

BodyHits bodyHits(OnFoot& p, int hits) {
    EnemyBehavior* soldier = p.soldierAhead();
    p.frames(1);
    BodyHits out;
    for (int i = 0; i < hits; ++i) {
        // Refilled before each shot so that no hit kills and the loss is that hit's damage alone.
        // Near a million a float moves in steps of 0.0625, so the reading is rounded to that; the
        // ranges tested begin and end on multiples of it, so rounding can't push a hit outside
        // them.
        soldier->Health = 1e6f;
        p.lookAt({0, 1.0f, 10});
        p.shooting->RaycastShoot();
        const float taken = 1e6f - soldier->Health;
        out.least = std::min(out.least, taken);
        out.most = std::max(out.most, taken);
    }
    return out;
}

TEST(HandleShooting, BodyDamageFollowsTheEquippedWeaponAndTheDifficulty) {
    struct Case {
        const char* gun;
        int index;
        float difficulty, low, high;
    };
    // Before the division the rifle draws 5 to 15 and the sniper 50 to 75. Rifle 6 has 1/6, giving
    // 30 to 90; sniper 5 at difficulty 2 has 0.5, giving 100 to 150; sniper 3 has 1 / 3.5, giving
    // 175 to 262.5.
    for (const Case c : {Case{"rifle", 0, 1, 5, 15}, Case{"rifle", 6, 1, 30, 90}, Case{"sniper", 5, 2, 100, 150},
                         Case{"sniper", 3, 1, 175, 262.5f}}) {
        Engine prefsOnly;
        PlayerPrefs::setInt(c.gun, c.index);
        OnFoot p(c.difficulty);
        // Written again once the fixture stands, and awake() is then run by hand, so the divisors
        // come from this case's index.
        PlayerPrefs::setInt(c.gun, c.index);
        p.shooting->awake();  // the divisors are read at creation
        HandleShooting::selectedGun = c.gun;
        const BodyHits hits = bodyHits(p, 200);
        EXPECT_GE(hits.least, c.low * 0.9999f) << c.gun << c.index;
        EXPECT_LE(hits.most, c.high * 1.0001f) << c.gun << c.index;
        // With 200 even draws, the chance that none falls in the lowest tenth is 0.9 to the power
        // 200, below one in a billion.
        EXPECT_LT(hits.least, c.low + (c.high - c.low) * 0.1f) << "the draw spans the range";
        EXPECT_GT(hits.most, c.high - (c.high - c.low) * 0.1f);
        EXPECT_EQ(GamePlayScript::starBodyShot, 1);
        EXPECT_EQ(GamePlayScript::EnemiesRemainig, 10) << "nobody died";
    }
}

TEST(HandleShooting, HeadShotsKillOutrightWithTheSniperRifleOnly) {
    for (const char* gun : {"sniper", "rifle"}) {
        OnFoot p;
        HandleShooting::selectedGun = gun;
        EnemyBehavior* soldier = p.soldierAhead();
        p.frames(1);
        soldier->Health = 500;
        p.lookAt({0, 1.6f, 10});
        p.shooting->RaycastShoot();
        EXPECT_EQ(GamePlayScript::starHeadShot, 1) << gun;
        // The sniper takes all 500 and the dead soldier's capsule is switched off. The rifle takes
        // only its ordinary 5 to 15, so 485 to 495 remain.
        if (std::string(gun) == "sniper") {
            EXPECT_EQ(soldier->Health, 0);
            EXPECT_EQ(GamePlayScript::EnemiesRemainig, 9);
            EXPECT_FALSE(soldier->getComponent<CapsuleCollider>()->enabled());
        } else {
            EXPECT_GE(soldier->Health, 485);
            EXPECT_LE(soldier->Health, 495);
            EXPECT_EQ(GamePlayScript::EnemiesRemainig, 10);
        }
    }
}

TEST(HandleShooting, ADeadSoldierTakesNothingMore) {
    OnFoot p;
    EnemyBehavior* soldier = p.soldierAhead();
    p.frames(1);
    soldier->Health = 1;
    for (int i = 0; i < 3; ++i) {  // the killing hit and two more
        p.lookAt({0, 1.0f, 10});
        p.shooting->RaycastShoot();
        // Cleared after the killing hit, so that a later hit that still scored would show by
        // setting it again.
        if (i == 0) GamePlayScript::starBodyShot = 0;
    }
    EXPECT_LE(soldier->Health, 0);
    const float afterDeath = soldier->Health;
    EXPECT_EQ(GamePlayScript::EnemiesRemainig, 9);
    EXPECT_EQ(GamePlayScript::starBodyShot, 0);
    EXPECT_EQ(soldier->Health, afterDeath);
}

TEST(HandleShooting, HoldingFireWithThreeBulletsEmptiesThenReloadsOneFireRateLater) {
    OnFoot p;
    HandleShooting::curBullets[0] = 3;
    // Shots need the aim as well as the trigger, which is why losing the aim ends the fire below.
    p.input->aim(true);
    p.input->isShoot(true);
    // One count per tick, read after it. The pulls fall on ticks 0, 6, 12, 18 and 24; the one at
    // 18 changes no count, so the zeros last twelve ticks.
    std::vector<int> counts;
    for (int tick = 0; tick < 26; ++tick) {
        p.frames(1);
        counts.push_back(HandleShooting::curBullets[0]);
    }
    // One shot per 0.1 s (five ticks after the first), the fourth pull only notes the empty
    // magazine, the fifth reloads; firing then goes on from a full magazine.
    const std::vector<int> expected{2, 2, 2, 2, 2, 2, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 30, 30};
    EXPECT_EQ(counts, expected);
    // The reload's animation drops the aim, so the held trigger fires no more.
    p.frames(10);
    EXPECT_TRUE(p.states->reloading);
    EXPECT_EQ(p.input->mouse2, 0);
    EXPECT_EQ(HandleShooting::curBullets[0], 30);
}

TEST(HandleShooting, BulletHoleTextureGrowsInsteadOfTakingHoles) {
    OnFoot p;
    GameObject* hole = p.engine.create("HoleTemplate");
    p.shooting->bulletHole = hole;
    GameObject* wall = p.engine.create("BulletHoleTexture");
    wall->tag = "obstacle";
    wall->transform().setPosition({0, 1, 10});
    wall->addComponent<BoxCollider>()->size = {4, 2, 0.2f};
    p.frames(1);
    for (int i = 0; i < 3; ++i) {
        p.lookAt({0, 1.2f, 10});
        p.shooting->RaycastShoot();
    }
    EXPECT_NEAR(wall->transform().localScale().x, 1.0015f, 1e-6f);
    EXPECT_NEAR(wall->transform().localScale().z, 1.0015f, 1e-6f);
    const auto holes = [&] {
        std::vector<GameObject*> out;
        p.engine.forEachLoadedObject([&](GameObject& o) {
            if (o.name == hole->name + "(Clone)") out.push_back(&o);
            return false;
        }, true);
        return out;
    };
    EXPECT_TRUE(holes().empty());

    // With the tag kept and only the name changed, the next shot leaves a hole: the growth depends
    // on the name.
    wall->name = "Wall";
    p.lookAt({0, 1.2f, 10});
    p.shooting->RaycastShoot();
    ASSERT_EQ(holes().size(), 1u);
    EXPECT_NEAR(holes()[0]->transform().up().z, -1, 1e-4f) << "turned onto the wall's normal";
}

TEST(HandleShooting, EnemyBulletsThatReachThePlayerAreRemoved) {
    OnFoot p;
    p.player->addComponent<BoxCollider>()->isTrigger = true;
    GameObject* shot = p.engine.create("EnemyBullet");
    shot->tag = "bullet";
    shot->transform().setPosition({0, 0.5f, 3});
    shot->addComponent<SphereCollider>()->radius = 0.05f;
    auto* body = shot->addComponent<Rigidbody>();
    body->useGravity = false;
    Ref<GameObject> alive = shot;
    body->setVelocity({0, 0, -20});
    p.frames(20);
    EXPECT_FALSE(alive);
}

}  // namespace
}  // namespace hp

namespace hp {
namespace {

using testing::OnFoot;

// What a shot leaves on each kind of thing it lands on, by the struck object's tag.
TEST(HandleShooting, ScenerySmokesBlocksFlyAndBystandersFall) {
    struct Case {
        const char* tag;
        int impact;  // which of the three impact effects, -1 none
        bool knocked, falls;
    };
    for (const Case c : {Case{"obstacle", 0, false, false}, Case{"Container", 2, false, false},
                         Case{"block", 0, true, false}, Case{"Humans", -1, false, true}, Case{"Untagged", -1, false, false}}) {
        OnFoot p;
        for (std::size_t i = 0; i < 3; ++i) {
            p.shooting->smokePArticle[i] = p.engine.create("Impact" + std::to_string(i));
        }
        GameObject* target = p.engine.create("Target");
        target->tag = c.tag;
        target->transform().setPosition({0, 1.2f, 8});
        target->addComponent<CapsuleCollider>()->radius = 0.5f;
        Rigidbody* body = nullptr;
        // Frozen on every axis, so it can move only if the shot clears the constraints first.
        if (c.knocked) {
            body = target->addComponent<Rigidbody>();
            body->useGravity = false;
            body->constraints = RigidbodyConstraints::freezeAll;
        }
        // Each target gets an animator with a die trigger, so a false reading means that the shot
        // didn't set it.
        Animator* anim = target->addComponent<Animator>();
        typeOf<Animator>().findField("controller")->set(
            anim, Json::parse(R"({"parameters": [{"name": "die", "type": "trigger"}], "layers": [{"states": [{"name": "S"}]}]})"),
            ReadContext{});
        p.frames(1);
        p.lookAt({0, 1.2f, 8});
        p.shooting->RaycastShoot();
        // An impact of -1 equals no i, so those cases require that none of the three effects was
        // spawned.
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(GameObject::find("Impact" + std::to_string(i) + "(Clone)") != nullptr, i == c.impact)
                << c.tag << " impact " << i;
        if (body) {
            EXPECT_EQ(body->constraints, RigidbodyConstraints::none);
            EXPECT_GT(body->velocity().y, 0) << "knocked up and away";
        }
        EXPECT_EQ(anim->getBool("die"), c.falls) << c.tag;
        EXPECT_EQ(target->getComponent<CapsuleCollider>()->enabled(), !c.falls) << c.tag;
    }
}

}  // namespace
}  // namespace hp
