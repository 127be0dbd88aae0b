#pragma once
#include <string_view>
#include <utility>

#include "platform/reflect.h"

namespace hp::audience {

enum class AdPosition { custom = 0, top = 1, bottom = 2 };

// Banner sizes of the simulated Audience Network SDK.
enum class AdSize { bannerHeight50 };

constexpr int heightOf(AdSize) { return 50; }

}  // namespace hp::audience

namespace hp {

template <>
struct EnumNames<audience::AdPosition> {
    static constexpr std::pair<std::string_view, audience::AdPosition> list[] = {
        {"custom", audience::AdPosition::custom},
        {"top", audience::AdPosition::top},
        {"bottom", audience::AdPosition::bottom}};
};

}  // namespace hp
