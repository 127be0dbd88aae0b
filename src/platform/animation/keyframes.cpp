#include "platform/animation/keyframes.h"

#include <algorithm>

#include "platform/game_math.h"

namespace hp {
namespace {

template <class Key, class Value>
std::optional<Value> sampled(const std::vector<Key>& keys, float t) {
    if (keys.empty()) return std::nullopt;
    auto after = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Key& k) { return v < k.time; });
    if (after == keys.begin()) return keys.front().value;
    if (after == keys.end()) return keys.back().value;
    const Key& before = *(after - 1);
    return lerp(before.value, after->value, (t - before.time) / (after->time - before.time));
}

}  // namespace

std::optional<glm::vec3> sampleTrack(const std::vector<Keyframe>& keys, float t) {
    return sampled<Keyframe, glm::vec3>(keys, t);
}

std::optional<float> sampleCurve(const std::vector<CurveKey>& keys, float t) { return sampled<CurveKey, float>(keys, t); }

}  // namespace hp
