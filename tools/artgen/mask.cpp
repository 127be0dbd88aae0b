/*
 * Softens and combines coverage masks. Blurring repeats a running-sum box filter over rows and
 * columns, and intersecting multiplies two masks pixel by pixel.
 */
#include "artgen/mask.h"

#include <algorithm>

namespace hp::art {
namespace {

// One pass of a running-sum box filter over a strided line into a packed one.
void boxLine(const float* in, int stride, float* out, int n, int radius) {
    const float scale = 1.0f / (2 * radius + 1);
    float sum = 0;
    for (int i = -radius; i <= radius; ++i) sum += (i >= 0 && i < n) ? in[i * stride] : 0;
    for (int i = 0; i < n; ++i) {
        out[i] = sum * scale;
        const int add = i + radius + 1, drop = i - radius;
        if (add < n) sum += in[add * stride];
        // Reads input already passed, so out must not overlap in.
        if (drop >= 0) sum -= in[drop * stride];
    }
}

}  // namespace

Mask Mask::blurred(int radius, int dx, int dy) const {
    // Each of the three passes spreads coverage by radius, so at radius 2 a 5 x 5 mask grows to 17
    // x 17.
    const int grow = radius * 3;
    Mask out(x_ - grow + dx, y_ - grow + dy, w_ + 2 * grow, h_ + 2 * grow);
    for (int ly = 0; ly < h_; ++ly) {
        for (int lx = 0; lx < w_; ++lx) out.local(lx + grow, ly + grow) = local(lx, ly);
    }
    if (radius <= 0) return out;
    std::vector<float> line(static_cast<std::size_t>(std::max(out.w_, out.h_)));
    for (int pass = 0; pass < 3; ++pass) {
        for (int ly = 0; ly < out.h_; ++ly) {
            float* row = &out.local(0, ly);
            boxLine(row, 1, line.data(), out.w_, radius);
            std::copy_n(line.data(), out.w_, row);
        }
        for (int lx = 0; lx < out.w_; ++lx) {
            float* column = &out.local(lx, 0);
            boxLine(column, out.w_, line.data(), out.h_, radius);
            for (int ly = 0; ly < out.h_; ++ly) column[ly * out.w_] = line[ly];
        }
    }
    return out;
}

Mask Mask::intersected(const Mask& clip) const {
    Mask out = *this;
    for (int ly = 0; ly < h_; ++ly) {
        // Pixels outside clip become zero, but the rectangle keeps its size.
        for (int lx = 0; lx < w_; ++lx) out.local(lx, ly) *= clip.at(x_ + lx, y_ + ly);
    }
    return out;
}

}  // namespace hp::art
