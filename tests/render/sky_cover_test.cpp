// Which cells of the sky's grid a box drawn in front of them hides.
#include "render/sky_cover.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

namespace hp {
namespace {

constexpr int cells = 12;
const glm::vec2 screen{1280, 720};

// An eye 1.6 above a ground 70 wide and 90 long, from 15 behind it to 75 ahead,
// looking straight ahead (a 60 degree view): the horizon halves the screen
// and the ground's far edge lies 13 pixels below it.
glm::mat4 lookingAhead(float farPlane) {
    const glm::mat4 projection = glm::perspective(glm::radians(60.0f), screen.x / screen.y, 0.3f, farPlane);
    return projection * glm::lookAt(glm::vec3(0, 1.6f, 0), glm::vec3(0, 1.6f, 10), glm::vec3(0, 1, 0));
}

glm::mat4 at(glm::vec3 position, glm::vec3 scale = glm::vec3(1)) {
    return glm::scale(glm::translate(glm::mat4(1.0f), position), scale);
}

TEST(SkyCover, CellsWhollyInsideABoxsOutlineAreHiddenAndNoOthers) {
    struct Case {
        const char* what;
        float farPlane;
        glm::mat4 world;
        glm::vec3 size;
        int hiddenRows;  // the rows from the bottom hidden whole; none above them
    };
    const glm::vec3 ground{70, 0.2f, 90};
    const Case cases[] = {
        // Row 5 holds the far edge; row 4's top meets the ground 17 ahead, 17 to each side.
        {"the ground, crossing the near plane", 1000, at({0, -0.1f, 30}), ground, 5},
        {"the ground turned inside out", 1000, at({0, -0.1f, 30}, {-1, 1, 1}), ground, 5},
        // Cut at 12 ahead, 83 pixels below the horizon: inside row 4.
        {"the ground cut by the far plane", 12, at({0, -0.1f, 30}), ground, 4},
        {"a box behind the eye", 1000, at({0, 0, -30}), glm::vec3(50), 0},
        {"a box smaller than a cell", 1000, at({0, 1.6f, 10}), glm::vec3(0.5f), 0},
    };
    for (const Case& c : cases) {
        ShapeBatches shapes;
        shapes.add(RendererShape::box, c.size, c.world, glm::vec4(1));
        const std::vector<bool> hidden = skyCellsHidden(shapes, lookingAhead(c.farPlane), screen, cells);
        ASSERT_EQ(hidden.size(), static_cast<std::size_t>(cells * cells)) << c.what;
        for (int row = 0; row < cells; ++row)
            for (int column = 0; column < cells; ++column)
                EXPECT_EQ(hidden[static_cast<std::size_t>(row * cells + column)], row < c.hiddenRows)
                    << c.what << ": row " << row << ", column " << column;
    }
}

}  // namespace
}  // namespace hp
