#pragma once
#include <algorithm>
#include <cmath>

namespace hp {

// Clamps into the range between two bounds given in either order; not-a-number
// becomes the lower bound, so a bad write never leaves a control unusable.
inline float clampToRange(float v, float a, float b) {
    const float low = std::min(a, b);
    const float high = std::max(a, b);
    return std::isnan(v) ? low : std::clamp(v, low, high);
}

}  // namespace hp
