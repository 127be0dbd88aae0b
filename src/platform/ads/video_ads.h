#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/reflect.h"

namespace hp::videoads {

enum class ShowResult { failed, skipped, finished };

struct ShowOptions {
    std::function<void(ShowResult)> resultCallback;
};

// The simulated video-ad service. Its dashboard has two placements: the
// default one, a video the player may skip, and "rewardedVideo". After
// initialising, a placement is ready as its outcome says.
class Advertisement {
public:
    static constexpr std::string_view defaultPlacement = "video";
    static constexpr std::string_view rewardedPlacement = "rewardedVideo";

    static bool isSupported();
    static bool isInitialized();
    static void initialize(const std::string& gameId);
    // An empty placement id means the default placement.
    static bool isReady(std::string_view placementId = {});
    // The result callback runs from the SDK's pump once the video has ended:
    // `finished` when closed after playing to its end, `skipped` when skipped,
    // `failed` when its activity was taken away, and at once when the
    // placement was not ready or the video failed to play.
    static void show(std::string_view placementId = {}, ShowOptions options = {});
};

}  // namespace hp::videoads

namespace hp {

template <>
struct EnumNames<videoads::ShowResult> {
    static constexpr std::pair<std::string_view, videoads::ShowResult> list[] = {
        {"failed", videoads::ShowResult::failed},
        {"skipped", videoads::ShowResult::skipped},
        {"finished", videoads::ShowResult::finished}};
};

}  // namespace hp
