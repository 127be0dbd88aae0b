#pragma once
#include <vector>

#include "artgen/canvas.h"

namespace hp::art {

// A piece of a drawing: filled with a top-lit gradient of its colour, with
// small marks (ribs, vents, lenses) painted inside it.
struct Part {
    Path shape;
    Rgba color;
    std::vector<std::pair<Path, Paint>> marks{};
    bool edged = true;  // false for pen-stroked shapes, whose pieces overlap
};

// Parts back to front, under one shared drop shadow and one ink outline, so
// the whole reads as a single silhouette on any background.
void drawAssembly(Canvas& canvas, const std::vector<Part>& parts, float outlineWidth);

}  // namespace hp::art
