/*
 * Checks that what the host sets on InputSystem reaches readers only at latchFrame, once per
 * frame. An axis keeps its latched value until it is set again, while a key's going down or up is
 * reported for a single latch.
 */
#include <gtest/gtest.h>

#include "platform/input.h"

namespace hp {
namespace {

TEST(InputSystem, AnAxisHoldsItsValueFromOneLatchUntilTheHostChangesIt) {
    InputSystem input;
    input.setAxis("Mouse X", 2.5f);
    EXPECT_EQ(input.axis("Mouse X"), 0.0f);  // not before the frame latches it
    input.latchFrame();
    EXPECT_EQ(input.axis("Mouse X"), 2.5f);
    input.latchFrame();
    EXPECT_EQ(input.axis("Mouse X"), 2.5f);
    input.setAxis("Mouse X", -1.0f);
    input.setAxis("Mouse Y", 4.0f);
    input.latchFrame();
    EXPECT_EQ(input.axis("Mouse X"), -1.0f);
    EXPECT_EQ(input.axis("Mouse Y"), 4.0f);
}

TEST(InputSystem, OnlyTheFramesWhereAKeyGoesDownOrUpReportAChange) {
    constexpr int space = 32;
    InputSystem input;
    input.latchFrame();
    EXPECT_FALSE(input.anyKeyDownOrUp());
    input.setKey(space, true);
    input.latchFrame();
    EXPECT_TRUE(input.anyKeyDownOrUp());
    EXPECT_TRUE(input.keyDown(space));
    // Nothing was set since the last latch, so the change is over although the key is still held.
    input.latchFrame();
    EXPECT_FALSE(input.anyKeyDownOrUp());
    EXPECT_TRUE(input.key(space));
    input.setKey(space, false);
    input.latchFrame();
    EXPECT_TRUE(input.anyKeyDownOrUp());
    EXPECT_TRUE(input.keyUp(space));
}

}  // namespace
}  // namespace hp
