/*
 * Turns shapes into pixels: a path goes through the current transform, is rasterized to a coverage
 * mask and is blended with a paint. Lines and outlines first become filled paths, and every
 * drawing call ends in composite. The transform stack is shared state, so a push affects all later
 * drawing until its pop.
 */
#include "artgen/canvas.h"

#include <cmath>

#include "artgen/rasterizer.h"
#include "artgen/stroke.h"

namespace hp::art {

Canvas::Canvas(int w, int h) : w_(w), h_(h), pixels_(static_cast<std::size_t>(w) * h, Rgba(0)) {}

Mask Canvas::coverage(const Path& path) const { return rasterize(path.transformed(transform()), w_, h_); }

void Canvas::composite(const Mask& mask, const Paint& paint, float opacity) {
    const Paint device = paint.transformed(transform());
    for (int ly = 0; ly < mask.height(); ++ly) {
        const int y = mask.y() + ly;
        if (y < 0 || y >= h_) continue;
        for (int lx = 0; lx < mask.width(); ++lx) {
            const int x = mask.x() + lx;
            const float c = mask.local(lx, ly) * opacity;
            if (x < 0 || x >= w_ || c <= 0) continue;
            // Samples the paint at the pixel's centre, in the same device space as the mask.
            const Rgba color = device.at({x + 0.5f, y + 0.5f});
            const float a = color.a * c;
            Rgba& dst = pixels_[static_cast<std::size_t>(y) * w_ + x];
            // Source-over on premultiplied values: white at a = 0.25 over opaque black gives 0.25
            // + 0 * 0.75 = 0.25, with alpha 0.25 + 0.75 = 1.
            dst = Rgba(color.r * a, color.g * a, color.b * a, a) + dst * (1 - a);
        }
    }
}

void Canvas::fill(const Path& path, const Paint& paint, float opacity) {
    composite(coverage(path), paint, opacity);
}

void Canvas::fillClipped(const Path& path, const Path& clip, const Paint& paint, float opacity) {
    composite(coverage(path).intersected(coverage(clip)), paint, opacity);
}

void Canvas::dropShadow(const Path& path, glm::vec2 offset, float blur, Rgba color) {
    // The offset is a direction, so only the linear part applies; the transform's translation is
    // already in the mask.
    const glm::vec2 shift = transform().applyLinear(offset);
    const int radius = static_cast<int>(std::lround(blur * transform().scaleFactor() / 2));
    composite(coverage(path).blurred(radius, static_cast<int>(std::lround(shift.x)), static_cast<int>(std::lround(shift.y))),
              Paint(color), 1.0f);
}

void Canvas::line(const Contour& points, float width, const Paint& paint, float opacity) {
    fill(strokePolyline(points, width), paint, opacity);
}

void Canvas::outline(const Path& path, float width, const Paint& paint, float opacity) {
    fill(strokeOutline(path, width), paint, opacity);
}

// The new map acts first and the one in force second, so nested pushes draw inside their parent's
// space.
void Canvas::pushTransform(const Affine& m) { transforms_.push_back(transform() * m); }

void Canvas::popTransform() {
    // The base entry is never popped, because transform() needs a non-empty stack.
    if (transforms_.size() > 1) transforms_.pop_back();
}

}  // namespace hp::art
