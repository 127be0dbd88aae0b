#include <gtest/gtest.h>

#include "platform/engine.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/rigidbody.h"

namespace hp {
namespace {

class TriggerCounter : public Component {
public:
    int entries = 0;
    void onTriggerEnter(Collider&) override { ++entries; }
};

// A collider that changes size inside a trigger (a crouch, a stand) is still
// the same stay, not a new entry; leaving and coming back is one.
TEST(ColliderResize, ResizingInsideATriggerIsNoNewEntry) {
    Engine engine;
    GameObject* zone = engine.create("HidePoint");
    auto* box = zone->addComponent<BoxCollider>();
    box->isTrigger = true;
    box->size = {2, 2, 2};
    auto* zoneCounter = zone->addComponent<TriggerCounter>();
    GameObject* player = engine.create("Player");
    auto* capsule = player->addComponent<CapsuleCollider>();
    capsule->height = 1.8f;
    player->addComponent<Rigidbody>()->useGravity = false;
    auto* playerCounter = player->addComponent<TriggerCounter>();
    const auto steps = [&](int n) {
        for (int i = 0; i < n; ++i) engine.frame(0.02f);
    };
    steps(3);
    ASSERT_EQ(zoneCounter->entries, 1);
    for (float height : {1.2f, 0.8f, 1.55f}) {
        capsule->height = height;
        steps(3);
        EXPECT_EQ(zoneCounter->entries, 1) << height;
        EXPECT_EQ(playerCounter->entries, 1) << height;
    }
    player->transform().setPosition({6, 0, 0});
    steps(2);
    player->transform().setPosition({0, 0, 0});
    capsule->height = 1.8f;
    steps(2);
    EXPECT_EQ(zoneCounter->entries, 2);
}

}  // namespace
}  // namespace hp
