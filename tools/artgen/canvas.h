#pragma once
#include <vector>

#include "artgen/mask.h"
#include "artgen/paint.h"
#include "artgen/path.h"

namespace hp::art {

// One sprite's pixels, premultiplied RGBA, painted back to front. Shapes and
// paints are given in the current drawing space (see pushTransform).
class Canvas {
public:
    Canvas(int w, int h);

    int width() const { return w_; }
    int height() const { return h_; }

    void fill(const Path& path, const Paint& paint, float opacity = 1.0f);
    // Paints only where the clip path covers too.
    void fillClipped(const Path& path, const Path& clip, const Paint& paint, float opacity = 1.0f);
    // A blurred, offset copy of the shape; blur and offset in drawing units.
    void dropShadow(const Path& path, glm::vec2 offset, float blur, Rgba color);
    void line(const Contour& points, float width, const Paint& paint, float opacity = 1.0f);
    void outline(const Path& path, float width, const Paint& paint, float opacity = 1.0f);

    void pushTransform(const Affine& m);
    void popTransform();
    const Affine& transform() const { return transforms_.back(); }

    // Premultiplied pixel.
    Rgba at(int x, int y) const { return pixels_[static_cast<std::size_t>(y) * w_ + x]; }

private:
    Mask coverage(const Path& path) const;
    void composite(const Mask& mask, const Paint& paint, float opacity);

    int w_, h_;
    std::vector<Rgba> pixels_;
    std::vector<Affine> transforms_{Affine{}};
};

}  // namespace hp::art
