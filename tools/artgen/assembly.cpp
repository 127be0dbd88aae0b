/*
 * Joins all the parts into one silhouette for the shadow and the ink, then paints the parts over
 * it in list order, later ones on top.
 */
#include "artgen/assembly.h"

#include "artgen/palette.h"

namespace hp::art {

void drawAssembly(Canvas& canvas, const std::vector<Part>& parts, float outlineWidth) {
    Path silhouette;
    for (const Part& part : parts) silhouette.add(part.shape);
    canvas.dropShadow(silhouette, {outlineWidth * 0.6f, outlineWidth * 1.2f}, outlineWidth * 2.5f, palette::shadow);
    // Drawn before the fills, so ink that falls inside a part is covered by that part's colour.
    canvas.outline(silhouette, outlineWidth * 2, palette::ink);
    for (const Part& part : parts) {
        const Bounds b = part.shape.bounds();
        canvas.fill(part.shape, Paint::vertical(b.min.y, b.max.y, lighter(part.color, 0.28f), darker(part.color, 0.3f)));
        for (const auto& [mark, color] : part.marks) canvas.fillClipped(mark, part.shape, color);
        if (part.edged) canvas.outline(part.shape, outlineWidth * 0.55f, darker(part.color, 0.6f), 0.85f);
    }
}

}  // namespace hp::art
