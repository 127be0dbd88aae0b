#pragma once
#include "artgen/mask.h"
#include "artgen/path.h"

namespace hp::art {

// Exact area coverage of the path's pixels, clipped to a canvas of w x h.
Mask rasterize(const Path& path, int w, int h);

}  // namespace hp::art
