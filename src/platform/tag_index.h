#pragma once
#include <string_view>

#include "platform/object_index.h"

namespace hp {

// The active objects by tag. Objects with the default tag are left out: they
// are most of the scene, and nothing looks them up by tag.
class TagIndex : public ObjectIndex {
public:
    static constexpr std::string_view untagged = "Untagged";
    static bool covers(std::string_view tag) { return tag != untagged; }
};

}  // namespace hp
