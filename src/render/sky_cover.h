#pragma once
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <vector>

#include "render/shape_instances.h"

namespace hp {

// Which cells of the sky's grid over the screen (`cells` a side, numbered row
// by row from the bottom-left) lie wholly inside the outline of one box drawn
// this frame. The sky lies behind everything, so it cannot show there, and the
// software renderer pays for every sky pixel it tests against the depth
// buffer whether it shows or not. `screen` is in pixels; a cell must clear
// the outline by a pixel to count.
std::vector<bool> skyCellsHidden(const ShapeBatches& shapes, const glm::mat4& viewProjection, glm::vec2 screen,
                                 int cells);

}  // namespace hp
