#pragma once
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "artgen/affine.h"

namespace hp::art {

using Rgba = glm::vec4;  // straight alpha, 0..1

// 0xRRGGBB with an optional opacity.
Rgba hex(std::uint32_t rgb, float alpha = 1.0f);
Rgba mix(Rgba a, Rgba b, float t);
Rgba withAlpha(Rgba c, float alpha);
Rgba lighter(Rgba c, float amount);
Rgba darker(Rgba c, float amount);

struct ColorStop {
    float at;
    Rgba color;
};

// What a filled shape is coloured with: one colour or a gradient.
class Paint {
public:
    Paint(Rgba color) : kind_(Kind::solid), stops_{{0, color}} {}  // a plain colour is a paint
    static Paint linear(glm::vec2 from, glm::vec2 to, std::vector<ColorStop> stops);
    static Paint radial(glm::vec2 centre, float radius, std::vector<ColorStop> stops);
    // Top-to-bottom from one colour to another over [y0, y1].
    static Paint vertical(float y0, float y1, Rgba top, Rgba bottom);

    Rgba at(glm::vec2 p) const;
    // The same paint seen through m: gradients stretch and turn with it.
    Paint transformed(const Affine& m) const;

private:
    enum class Kind { solid, linear, radial };
    Paint(Kind kind, glm::vec2 a, glm::vec2 b, float radius, std::vector<ColorStop> stops)
        : kind_(kind), a_(a), b_(b), radius_(radius), stops_(std::move(stops)) {}
    Rgba sample(float t) const;

    Kind kind_;
    Affine toPaint_{};  // from where it is drawn back to where it was defined
    glm::vec2 a_{0}, b_{0};
    float radius_ = 1;
    std::vector<ColorStop> stops_;
};

}  // namespace hp::art
