// Keys into the engine: codes, the movement axes, and taps between frames.
#include <gtest/gtest.h>

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include "platform/engine.h"
#include "render/key_codes.h"
#include "render/key_router.h"

namespace hp {
namespace {

// Checks the way of a key from its GLFW code to what the engine's input reports. The fixture
// queues events in a router, applies them to the input and then runs a frame, so each frame() call
// stands for one frame of play. Held keys carry over between calls, and later steps build on them.
TEST(KeyCodes, GameKeysHaveTheEngineCodes) {
    struct Case {
        int glfwKey;
        int code;
    };
    // GLFW names letters by their capitals, 87 for W, while the engine uses the small letter, 119.
    // F1 has no engine code and gives 0.
    for (const Case& c : {Case{GLFW_KEY_ESCAPE, KeyCode::escape}, Case{GLFW_KEY_A, KeyCode::a}, Case{GLFW_KEY_W, 'w'},
                          Case{GLFW_KEY_Z, 'z'}, Case{GLFW_KEY_5, '5'}, Case{GLFW_KEY_LEFT, KeyCode::leftArrow},
                          Case{GLFW_KEY_UP, KeyCode::upArrow}, Case{GLFW_KEY_F1, 0}})
        EXPECT_EQ(engineKeyCode(c.glfwKey), c.code) << c.glfwKey;
}

struct Keys : ::testing::Test {
    Engine engine;
    KeyRouter router;

    void frame(std::initializer_list<KeyEvent> events = {}) {
        for (const KeyEvent& e : events) router.queue(e);
        // Applied before the engine frame, so the frame already sees the new keys.
        router.apply(engine.input());
        engine.frame(1.0f / 60);
    }
    float horizontal() { return engine.input().axis("Horizontal"); }
    float vertical() { return engine.input().axis("Vertical"); }
};

TEST_F(Keys, MovementKeysAndArrowsFeedTheAxesWhileHeld) {
    frame({{'d', true}});
    EXPECT_EQ(horizontal(), 1.0f);
    // The d key is still held from the frame before, so 1 - 1 = 0.
    frame({{KeyCode::leftArrow, true}});
    EXPECT_EQ(horizontal(), 0.0f) << "opposite keys cancel";
    frame({{'d', false}, {'w', true}});
    EXPECT_EQ(horizontal(), -1.0f);
    EXPECT_EQ(vertical(), 1.0f);
    frame({{KeyCode::leftArrow, false}, {'w', false}, {KeyCode::downArrow, true}});
    EXPECT_EQ(horizontal(), 0.0f);
    EXPECT_EQ(vertical(), -1.0f);
}

TEST_F(Keys, ATapBetweenTwoFramesIsDownForOneFrame) {
    frame({{KeyCode::escape, true}, {KeyCode::escape, false}, {KeyCode::a, true}});
    EXPECT_TRUE(engine.input().keyDown(KeyCode::escape));
    EXPECT_FALSE(engine.input().key(KeyCode::a)) << "what follows the tap waits with its release";
    // No new events: the release of escape and the press of a were still waiting in the router.
    frame();
    EXPECT_TRUE(engine.input().keyUp(KeyCode::escape));
    EXPECT_TRUE(engine.input().keyDown(KeyCode::a));
}

}  // namespace
}  // namespace hp
