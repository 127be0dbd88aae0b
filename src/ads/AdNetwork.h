#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "platform/reflect.h"

namespace hp {

// The networks an ad sequence can name.
enum class AdNetwork : std::int32_t {
    EMPTY = -1,
    ADMOBINTERSTITIAL = 0,
    CHARTBOOST = 1,
    ORVANEADS = 2,
    ORVANEADSREWARDEDVIDEO = 3,
    CHARTBOOSTREWARDEDVIDEO = 4,
};

template <>
struct EnumNames<AdNetwork> {
    static constexpr std::pair<std::string_view, AdNetwork> list[] = {
        {"EMPTY", AdNetwork::EMPTY},
        {"ADMOBINTERSTITIAL", AdNetwork::ADMOBINTERSTITIAL},
        {"CHARTBOOST", AdNetwork::CHARTBOOST},
        {"ORVANEADS", AdNetwork::ORVANEADS},
        {"ORVANEADSREWARDEDVIDEO", AdNetwork::ORVANEADSREWARDEDVIDEO},
        {"CHARTBOOSTREWARDEDVIDEO", AdNetwork::CHARTBOOSTREWARDEDVIDEO},
    };
};

// The enumeration name; a value outside the list reads as its number.
inline std::string nameOf(AdNetwork network) {
    for (const auto& [name, value] : EnumNames<AdNetwork>::list)
        if (value == network) return std::string(name);
    return std::to_string(static_cast<std::int32_t>(network));
}

}  // namespace hp
