#include "artgen/rasterizer.h"

#include <algorithm>
#include <cmath>

namespace hp::art {
namespace {

// Signed coverage changes per row; a pixel's coverage is the running sum of
// its row up to it. Row r holds w + 2 cells.
class Accumulator {
public:
    Accumulator(int w, int h) : w_(w), h_(h), cells_(static_cast<std::size_t>(w + 2) * h, 0.0f) {}

    void addEdge(glm::vec2 p, glm::vec2 q) {
        if (p.y == q.y) return;
        const float direction = q.y > p.y ? 1.0f : -1.0f;
        if (q.y < p.y) std::swap(p, q);
        const float slope = (q.x - p.x) / (q.y - p.y);
        const int firstRow = std::max(0, static_cast<int>(std::floor(p.y)));
        const int lastRow = std::min(h_ - 1, static_cast<int>(std::ceil(q.y)) - 1);
        for (int r = firstRow; r <= lastRow; ++r) {
            const float ya = std::max(p.y, static_cast<float>(r));
            const float yb = std::min(q.y, static_cast<float>(r + 1));
            if (yb <= ya) continue;
            addSpan(row(r), p.x + (ya - p.y) * slope, p.x + (yb - p.y) * slope, direction * (yb - ya));
        }
    }

    void resolveInto(Mask& mask) const {
        for (int r = 0; r < h_; ++r) {
            const float* cells = &cells_[static_cast<std::size_t>(r) * (w_ + 2)];
            float sum = 0;
            for (int x = 0; x < w_; ++x) {
                sum += cells[x];
                mask.local(x, r) = std::min(1.0f, std::abs(sum));
            }
        }
    }

private:
    float* row(int r) { return &cells_[static_cast<std::size_t>(r) * (w_ + 2)]; }

    // Coverage dy of a segment piece whose mean x is xm, split between the
    // cell it lies in and the next one by the trapezoid to its right.
    void deposit(float* cells, float xm, float dy) const {
        const int i = std::min(w_, static_cast<int>(std::floor(xm)));
        const float f = std::clamp(xm - static_cast<float>(i), 0.0f, 1.0f);
        cells[i] += dy * (1 - f);
        cells[i + 1] += dy * f;
    }

    // A segment crossing one row from x = xa to x = xb; parts outside the
    // canvas fold onto its left or right edge, which keeps the coverage inside.
    void addSpan(float* cells, float xa, float xb, float dy) const {
        const float width = static_cast<float>(w_);
        const float lo = std::min(xa, xb), hi = std::max(xa, xb);
        const float total = hi - lo;
        if (total < 1e-6f) {
            deposit(cells, std::clamp(lo, 0.0f, width), dy);
            return;
        }
        if (lo < 0) deposit(cells, 0, dy * (std::min(hi, 0.0f) - lo) / total);
        if (hi > width) deposit(cells, width, dy * (hi - std::max(lo, width)) / total);
        const float end = std::min(hi, width);
        for (float c = std::max(lo, 0.0f); c < end;) {
            const float next = std::min(std::floor(c) + 1, end);
            deposit(cells, (c + next) / 2, dy * (next - c) / total);
            c = next;
        }
    }

    int w_, h_;
    std::vector<float> cells_;
};

}  // namespace

Mask rasterize(const Path& path, int w, int h) {
    const Bounds b = path.bounds();
    if (b.empty()) return {};
    const int x0 = std::max(0, static_cast<int>(std::floor(b.min.x)));
    const int y0 = std::max(0, static_cast<int>(std::floor(b.min.y)));
    const int x1 = std::min(w, static_cast<int>(std::ceil(b.max.x)));
    const int y1 = std::min(h, static_cast<int>(std::ceil(b.max.y)));
    if (x1 <= x0 || y1 <= y0) return {};
    Mask mask(x0, y0, x1 - x0, y1 - y0);
    Accumulator acc(mask.width(), mask.height());
    const glm::vec2 origin(static_cast<float>(x0), static_cast<float>(y0));
    for (const Contour& contour : path.contours()) {
        for (std::size_t i = 0, n = contour.size(); i < n; ++i) {
            acc.addEdge(contour[i] - origin, contour[(i + 1) % n] - origin);
        }
    }
    acc.resolveInto(mask);
    return mask;
}

}  // namespace hp::art
