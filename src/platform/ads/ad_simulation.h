#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "platform/ads/ad_outcome.h"
#include "platform/engine.h"

namespace hp {

// One call the game made into a simulated ad SDK.
struct AdCall {
    std::string network;           // "admob", "chartboost", "audience", "video", "startapp"
    std::string kind;              // "banner", "interstitial", "rewarded"
    std::string op;                // "load", "show", "hide", "destroy", "dispose", "initialize", "cache", "backPressed"
    std::string unit;              // ad unit, placement, app or game id; empty when the call has none
    Json detail = Json::object();  // request extras, banner size and position, ...

    Json toJson() const;
};

// A full-screen ad on the screen until something closes it.
struct FullScreenAd {
    std::string network, kind, unit;
    Ref<Object> owner;  // the SDK object; its callbacks are dropped once it is gone
    std::function<void()> closed, clicked, activityDestroyed;
};

// A banner strip as a renderer draws it.
struct BannerSlot {
    std::string network, unit;
    int width = 0;  // 0 spans the screen
    int height = 0;
    std::string anchor;  // an SDK position name; "custom" places it at `y` from the top
    float y = 0;
};

// The five ad SDKs' common machinery: outcomes by network and kind, the
// record of calls, the ads on screen, and the pump that delivers what the
// SDKs send on their own, between frames and outside every tick.
class AdSimulation : public Service {
public:
    explicit AdSimulation(Engine& engine);
    static AdSimulation& current();

    // The outcome for a network and kind: the active scene's "ads" section
    // ({"admob": {"interstitial": {"fill": false}}}) overlaid by configure().
    AdOutcome outcome(const std::string& network, const std::string& kind);
    // Throws AdSettingsError and changes nothing when a setting is bad.
    void configure(const std::string& network, const std::string& kind, const Json& settings,
                   std::span<const std::string_view> allowed = allAdSettings);
    // Whether a load fills: the fill rate drawn from the seeded generator, else `fill`.
    bool fills(const AdOutcome& outcome);

    void record(AdCall call);
    const std::deque<AdCall>& calls() const { return calls_; }
    static constexpr std::size_t recordCapacity = 4096;

    // `callback` runs from the pump: after the outcome's load delay, or at the
    // next pump. A set `guard` that has gone by then drops it.
    void deliverAfterLoad(const AdOutcome& timing, Ref<Object> guard, std::function<void()> callback);
    void deliver(Ref<Object> guard, std::function<void()> callback);
    // Delivers what is due; what the callbacks send waits for the next pump.
    void pump();

    // Full-screen ads, first shown first; closing or clicking is what a
    // player (or a test) does to the one on screen.
    void present(FullScreenAd ad);
    const FullScreenAd* showing() const { return shown_.empty() ? nullptr : &shown_.front(); }
    void closeShowing();
    void clickShowing();
    void destroyShowingActivity();

    // Banners: each SDK banner adds itself with a reader of its slot, which
    // answers nothing while the banner is not visible.
    using BannerReader = std::function<std::optional<BannerSlot>()>;
    void addBanner(Ref<Object> banner, BannerReader read, std::function<void()> clicked);
    std::vector<BannerSlot> visibleBanners();
    // Clicks the i-th visible banner.
    void clickBanner(std::size_t visibleIndex);

private:
    struct Delivery {
        std::int64_t dueFrame;
        double dueTime;
        Ref<Object> guard;
        bool guarded;
        std::function<void()> callback;
    };
    struct Banner {
        Ref<Object> banner;
        BannerReader read;
        std::function<void()> clicked;
    };
    using OutcomeTable = std::map<std::pair<std::string, std::string>, AdOutcome>;

    void schedule(std::int64_t frames, double seconds, Ref<Object> guard, std::function<void()> callback);
    void followActiveScene();
    static OutcomeTable build(const Json& sceneLayer, const Json& consoleLayer);
    void deliverHook(const FullScreenAd& ad, const std::function<void()>& hook);
    void pruneBanners();

    Engine& engine_;
    Json seenSection_;
    Json sceneLayer_ = Json::object();
    Json consoleLayer_ = Json::object();
    OutcomeTable outcomes_;
    std::deque<AdCall> calls_;
    std::vector<Delivery> pending_;
    std::deque<FullScreenAd> shown_;
    std::vector<Banner> banners_;
};

}  // namespace hp
