#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/engine.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"

namespace hp {
namespace {

constexpr float step = 0.02f;

class EntryCounter : public Component {
public:
    int entries = 0;
    void onTriggerEnter(Collider&) override { ++entries; }
};

// A trigger and a resting body whose bounds meet but whose shapes stand a
// little apart; each case changes one thing that brings them together
// without anything else moving, which a remembered answer must not hide.
struct NearMiss {
    Engine engine;
    BoxCollider* zone = nullptr;
    EntryCounter* counter = nullptr;
    GameObject* body = nullptr;
    SphereCollider* own = nullptr;  // on the body's object: the body's whole shape
    SphereCollider* part = nullptr;  // on a child, present when the body has two parts

    explicit NearMiss(bool twoParts) {
        GameObject* z = engine.create("Zone");
        zone = z->addComponent<BoxCollider>();
        zone->size = {2, 2, 2};
        zone->isTrigger = true;
        counter = z->addComponent<EntryCounter>();
        body = engine.create("Body");
        body->transform().setPosition({1.36f, 0, 0});
        body->addComponent<Rigidbody>()->isKinematic = true;
        own = body->addComponent<SphereCollider>();
        own->radius = 0.3f;
        if (!twoParts) return;
        GameObject* child = engine.create("Part", body);
        child->transform().setLocalPosition({0, 0.8f, 0});
        part = child->addComponent<SphereCollider>();
        part->radius = 0.3f;
    }
    void steps(int n) {
        for (int i = 0; i < n; ++i) engine.frame(step);
    }
};

struct Change {
    const char* what;
    bool twoParts;
    std::function<void(NearMiss&)> apply;
};

class TriggerPairMemoryCases : public ::testing::TestWithParam<Change> {};

TEST_P(TriggerPairMemoryCases, AChangeThatBringsThemTogetherIsSeen) {
    NearMiss scene(GetParam().twoParts);
    scene.steps(5);
    ASSERT_EQ(scene.counter->entries, 0);
    GetParam().apply(scene);
    scene.steps(2);
    EXPECT_EQ(scene.counter->entries, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Physics, TriggerPairMemoryCases,
    ::testing::Values(Change{"bodyMoves", false, [](NearMiss& s) { s.body->transform().setPosition({1.3f, 0, 0}); }},
                      Change{"bodysOnlyShapeGrows", false, [](NearMiss& s) { s.own->radius = 0.4f; }},
                      Change{"triggerGrows", false, [](NearMiss& s) { s.zone->size = {2.2f, 2, 2}; }},
                      Change{"partMovesWithinTheBody", true,
                             [](NearMiss& s) { s.part->transform()->setLocalPosition({-0.1f, 0.8f, 0}); }},
                      Change{"partGrows", true, [](NearMiss& s) { s.part->radius = 0.5f; }}),
    [](const auto& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace hp
