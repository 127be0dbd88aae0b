/*
 * Filters a signal one sample at a time, remembering the last two inputs and outputs. A copy
 * carries that history along, so separate signals need separate filters.
 */
#pragma once

namespace hp::sound {

// Second-order filter after the usual audio cookbook formulas.
class Biquad {
public:
    static Biquad lowPass(float hz, float q = 0.707f);
    static Biquad highPass(float hz, float q = 0.707f);
    static Biquad bandPass(float hz, float q);

    float process(float x) {
        const float y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
        // The older slot is filled first; the other order would lose x1_.
        x2_ = x1_;
        x1_ = x;
        y2_ = y1_;
        y1_ = y;
        return y;
    }

private:
    Biquad(float b0, float b1, float b2, float a0, float a1, float a2)
        : b0_(b0 / a0), b1_(b1 / a0), b2_(b2 / a0), a1_(a1 / a0), a2_(a2 / a0) {}

    float b0_, b1_, b2_, a1_, a2_;
    float x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

}  // namespace hp::sound
