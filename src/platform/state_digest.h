#pragma once
#include <cstdint>
#include <string>

namespace hp {

class Engine;

// The state a session stands in, as one hash: the profile's keys and values,
// every loaded object's path, local transform and active flag (inactive ones
// too), and every registered static field. Two runs that end alike answer the
// same digest; floats go in by their bits, so the smallest drift shows.
struct StateDigest {
    std::uint64_t value = 0;
    int profileKeys = 0;
    int objects = 0;
    int statics = 0;

    static StateDigest of(Engine& engine);
    std::string hex() const;  // 16 lower-case hex digits
};

}  // namespace hp
