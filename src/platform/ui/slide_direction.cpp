/*
 * Turns a drag into a signed share of the track along its own axis.
 */
#include "platform/ui/slide_direction.h"

namespace hp {

float trackShare(SlideDirection direction, glm::vec2 delta, glm::vec2 trackSize) {
    const bool horizontal = direction == SlideDirection::leftToRight || direction == SlideDirection::rightToLeft;
    const float length = horizontal ? trackSize.x : trackSize.y;
    if (length == 0) return 0;
    const float along = horizontal ? delta.x : delta.y;
    const bool reversed = direction == SlideDirection::rightToLeft || direction == SlideDirection::topToBottom;
    // For topToBottom, a delta.y of -50 on a track 200 high gives 0.25.
    return (reversed ? -along : along) / length;
}

}  // namespace hp
