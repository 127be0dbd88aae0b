/*
 * Holds a canvas label's string, size and anchor, and the names of the nine anchors.
 */
#pragma once
#include <string>

#include "platform/ui/graphic.h"

namespace hp {

// Where a text sits in its rectangle.
enum class TextAnchor {
    // Rows come first, then columns: middleRight is 1 * 3 + 2 = 5.
    upperLeft,
    upperCenter,
    upperRight,
    middleLeft,
    middleCenter,
    middleRight,
    lowerLeft,
    lowerCenter,
    lowerRight
};

// A new anchor needs its own entry here, since nothing ties this list to the enum.
template <>
struct EnumNames<TextAnchor> {
    static constexpr std::pair<std::string_view, TextAnchor> list[] = {
        {"upperLeft", TextAnchor::upperLeft},       {"upperCenter", TextAnchor::upperCenter},
        {"upperRight", TextAnchor::upperRight},     {"middleLeft", TextAnchor::middleLeft},
        {"middleCenter", TextAnchor::middleCenter}, {"middleRight", TextAnchor::middleRight},
        {"lowerLeft", TextAnchor::lowerLeft},       {"lowerCenter", TextAnchor::lowerCenter},
        {"lowerRight", TextAnchor::lowerRight}};
};

// A label on a canvas.
class Text : public Graphic {
public:
    std::string text;
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::upperLeft;

    static void reflect(Reflect<Text>& r);
};

}  // namespace hp
