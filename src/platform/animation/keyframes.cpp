/*
 * Samples keyframed tracks: one template finds the first key after t, then blends it with the key
 * before. The caller's cursor is left at the key found. Keys must be sorted by time for the binary
 * search to work.
 */
#include "platform/animation/keyframes.h"

#include <algorithm>

#include "platform/game_math.h"

namespace hp {
namespace {

// The first key after t, as upper_bound finds it; the cursor's key and the
// one after it are tried first.
template <class Key>
std::size_t firstKeyAfter(const std::vector<Key>& keys, float t, KeyCursor& cursor) {
    // An index fits when t lies from keys[at - 1].time up to, but not including, keys[at].time,
    // with open ends at 0 and size; a cursor too large for this track is rejected.
    const auto fits = [&](std::size_t at) {
        return at <= keys.size() && (at == 0 || keys[at - 1].time <= t) && (at == keys.size() || t < keys[at].time);
    };
    if (fits(cursor)) return cursor;
    if (fits(cursor + 1)) return ++cursor;
    const auto after = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Key& k) { return v < k.time; });
    cursor = static_cast<KeyCursor>(after - keys.begin());
    return cursor;
}

template <class Key, class Value>
std::optional<Value> sampled(const std::vector<Key>& keys, float t, KeyCursor& cursor) {
    if (keys.empty()) return std::nullopt;
    const std::size_t after = firstKeyAfter(keys, t, cursor);
    if (after == 0) return keys.front().value;
    if (after == keys.size()) return keys.back().value;
    const Key& before = keys[after - 1];
    // The divisor is above zero, since before.time <= t < the next key's time. Keys at 0.2 and 0.6
    // with t 0.3 give 0.25.
    return lerp(before.value, keys[after].value, (t - before.time) / (keys[after].time - before.time));
}

}  // namespace

std::optional<glm::vec3> sampleTrack(const std::vector<Keyframe>& keys, float t, KeyCursor& cursor) {
    return sampled<Keyframe, glm::vec3>(keys, t, cursor);
}

std::optional<float> sampleCurve(const std::vector<CurveKey>& keys, float t, KeyCursor& cursor) {
    return sampled<CurveKey, float>(keys, t, cursor);
}

}  // namespace hp
