/*
 * Checks that a Ref goes empty when its object dies and stays empty after another object takes
 * over the slot. A handle pairs a slot index with a generation, and the generation tells the old
 * owner from the new.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/object.h"

namespace hp {
namespace {

struct Plain : Object {
    int id = 0;
};

TEST(ObjectSlots, ReferenceToADeadObjectStaysEmptyAfterItsSlotIsReused) {
    auto first = std::make_unique<Plain>();
    Ref<Plain> stale = first.get();
    const Object::Handle old = first->handle();
    first.reset();
    auto second = std::make_unique<Plain>();
    EXPECT_EQ(second->handle().index, old.index);  // the freed slot is taken again
    EXPECT_NE(second->handle().generation, old.generation);
    EXPECT_EQ(stale.get(), nullptr);
    EXPECT_EQ(Object::resolve(Object::Handle{}), nullptr);
}

TEST(ObjectSlots, ReferencesSurviveTheTableGrowingAndFreedSlotsComeBackLastFirst) {
    std::vector<std::unique_ptr<Plain>> many;
    std::vector<Ref<Plain>> refs;
    for (int i = 0; i < 300; ++i) {
        many.push_back(std::make_unique<Plain>());
        many.back()->id = i;
        refs.emplace_back(many.back().get());
    }
    for (int i = 0; i < 300; ++i) ASSERT_EQ(refs[i]->id, i);
    // The indexes are noted while both objects are alive, since they cannot be asked for after the
    // resets.
    const std::uint32_t a = many[10]->handle().index, b = many[200]->handle().index;
    many[10].reset();
    many[200].reset();
    EXPECT_FALSE(refs[10]);
    EXPECT_FALSE(refs[200]);
    EXPECT_EQ(refs[11]->id, 11);
    // Slot 200 was freed last, so the first new object gets it and the second gets slot 10.
    Plain again1, again2;
    EXPECT_EQ(again1.handle().index, b);
    EXPECT_EQ(again2.handle().index, a);
    // Both slots are occupied again, yet the old references must not find the newcomers.
    EXPECT_FALSE(refs[10]);
    EXPECT_FALSE(refs[200]);
}

}  // namespace
}  // namespace hp
