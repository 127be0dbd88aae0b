#pragma once
#include <string>
#include <string_view>

namespace hp {

// Where a layer of an animator stands in one of its states.
struct AnimatorStateInfo {
    std::string name;
    float normalizedTime = 0;  // cycles played; the whole part counts completed loops
    float length = 0;          // seconds of one cycle at speed 1
    float speed = 1;
    bool loop = false;

    bool isName(std::string_view stateName) const { return name == stateName; }
};

}  // namespace hp
