#pragma once
#include <vector>

namespace hp::art {

// Coverage 0..1 over a rectangle of pixels placed at (x, y) on a canvas.
class Mask {
public:
    Mask() = default;
    Mask(int x, int y, int w, int h) : x_(x), y_(y), w_(w), h_(h), cover_(static_cast<std::size_t>(w) * h, 0.0f) {}

    int x() const { return x_; }
    int y() const { return y_; }
    int width() const { return w_; }
    int height() const { return h_; }

    // Canvas coordinates; zero outside the rectangle.
    float at(int cx, int cy) const {
        const int lx = cx - x_, ly = cy - y_;
        if (lx < 0 || ly < 0 || lx >= w_ || ly >= h_) return 0;
        return cover_[static_cast<std::size_t>(ly) * w_ + lx];
    }
    float& local(int lx, int ly) { return cover_[static_cast<std::size_t>(ly) * w_ + lx]; }
    float local(int lx, int ly) const { return cover_[static_cast<std::size_t>(ly) * w_ + lx]; }

    // A soft copy, grown by the spread of the blur and moved by (dx, dy).
    Mask blurred(int radius, int dx, int dy) const;
    Mask intersected(const Mask& clip) const;

private:
    int x_ = 0, y_ = 0, w_ = 0, h_ = 0;
    std::vector<float> cover_;
};

}  // namespace hp::art
