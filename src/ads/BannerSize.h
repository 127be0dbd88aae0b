#pragma once
#include <cstdint>
#include <string_view>
#include <utility>

#include "platform/reflect.h"

namespace hp {

// The AdMob banner sizes a scene can choose, one to one with the SDK's.
enum class BannerSize : std::int32_t {
    Banner = 0,
    MediumRectangle = 1,
    IABBanner = 2,
    Leaderboard = 3,
    SmartBanner = 4,
};

template <>
struct EnumNames<BannerSize> {
    static constexpr std::pair<std::string_view, BannerSize> list[] = {
        {"Banner", BannerSize::Banner},           {"MediumRectangle", BannerSize::MediumRectangle},
        {"IABBanner", BannerSize::IABBanner},     {"Leaderboard", BannerSize::Leaderboard},
        {"SmartBanner", BannerSize::SmartBanner},
    };
};

}  // namespace hp
