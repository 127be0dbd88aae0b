#pragma once
#include <glm/vec2.hpp>

#include "platform/reflect.h"

namespace hp {

// The way a slider or scroll bar grows from its low end to its high end.
enum class SlideDirection { leftToRight, rightToLeft, bottomToTop, topToBottom };

template <>
struct EnumNames<SlideDirection> {
    static constexpr std::pair<std::string_view, SlideDirection> list[] = {
        {"leftToRight", SlideDirection::leftToRight},
        {"rightToLeft", SlideDirection::rightToLeft},
        {"bottomToTop", SlideDirection::bottomToTop},
        {"topToBottom", SlideDirection::topToBottom}};
};

// The share of a track of `trackSize` that a drag of `delta` covers toward the
// high end (negative toward the low end); 0 on a track of no length.
float trackShare(SlideDirection direction, glm::vec2 delta, glm::vec2 trackSize);

}  // namespace hp
