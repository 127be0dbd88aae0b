#pragma once
#include <string>
#include <string_view>

namespace hp::startapp {

// The simulated StartApp SDK: an ad loaded ahead, and the back key's exit ad.
// After the exit ad (or at once when none is loaded) the SDK sends the
// message `exitMessage` to the scene object named in onBackPressed, which
// calls that registered method of its components.
class StartAppWrapper {
public:
    static constexpr std::string_view exitMessage = "exit";

    static void loadAd();
    static void onBackPressed(const std::string& gameObjectName);
};

}  // namespace hp::startapp
