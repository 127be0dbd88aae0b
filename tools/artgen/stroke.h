#pragma once
#include "artgen/path.h"

namespace hp::art {

// The area swept by a round pen of the given width along the points.
Path strokePolyline(const Contour& points, float width, bool closed = false);
// Every contour of the path traced with a round pen.
Path strokeOutline(const Path& path, float width);

}  // namespace hp::art
