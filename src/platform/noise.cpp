#include "platform/noise.h"

#include <cmath>
#include <stdexcept>

#include "platform/time.h"

namespace hp {
namespace {

// The lattice repeats after this many cells, so huge positions stay exact
// integers after the wrap and the noise stays continuous across it.
constexpr double period = 65536.0;

std::uint32_t mix(std::uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}

// 6t^5 - 15t^4 + 10t^3: zero slope and curvature at both ends.
double fade(double t) { return t * t * t * (t * (t * 6.0 - 15.0) + 10.0); }

}  // namespace

float Noise::sample(float x, std::uint32_t channel) const {
    if (!std::isfinite(x)) throw std::invalid_argument("noise position must be finite");
    const double wrapped = std::fmod(static_cast<double>(x), period);
    const double cell = std::floor(wrapped);
    const auto left = static_cast<std::int64_t>(cell);
    const double t = fade(wrapped - cell);
    const double a = height(left, channel);
    const double b = height(left + 1, channel);
    return static_cast<float>(a + (b - a) * t);
}

glm::vec3 Noise::sample3(float x) const { return {sample(x, 0), sample(x, 1), sample(x, 2)}; }

glm::vec3 Noise::smooth3(float speed) { return Noise().sample3(Time::time() * speed); }

float Noise::height(std::int64_t cell, std::uint32_t channel) const {
    const auto wrappedCell = static_cast<std::uint32_t>(cell & 0xFFFF);
    const std::uint32_t h = mix(wrappedCell ^ mix(seed_ ^ mix(channel + 0x9e3779b9U)));
    return static_cast<float>(h >> 8) / static_cast<float>((1u << 24) - 1);
}

}  // namespace hp
