#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <stdexcept>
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

// How a full-screen ad leaves the screen.
enum class AdEnding {
    closed,     // closed by the player once it had played to its end
    skipped,    // a video the player skipped while it played
    destroyed,  // its activity taken away by the system, without a close
};

// What a player (or a test) can do to the ad on screen.
enum class AdAction { close, skip, click, destroy };

// An action that the ad on screen does not offer now; the message says why.
struct AdActionError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A full-screen ad on the screen until the player ends it. Its SDK learns how
// it ended, and decides from that what to report.
struct FullScreenAd {
    std::string network, kind, unit;
    Ref<Object> owner;      // the SDK object; its callbacks are dropped once it is gone
    bool skippable = false;  // a video the player may skip while it plays
    std::function<void(AdEnding)> ended;
    std::function<void()> clicked;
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

    // Full-screen ads, first shown first. An interstitial can be closed once
    // it has shown `interstitialSeconds`; a video plays `videoSeconds` and can
    // be skipped until then, closed after. The one in front counts its time
    // shown (real seconds of the engine's clock) from when it came to the front.
    static constexpr double interstitialSeconds = 3.0;
    static constexpr double videoSeconds = 5.0;
    void present(FullScreenAd ad);
    const FullScreenAd* showing() const { return shown_.empty() ? nullptr : &shown_.front(); }
    double secondsShown() const;
    static double playLength(const FullScreenAd& ad);
    // What the ad on screen offers now; nothing when no ad shows.
    std::vector<AdAction> actions() const;
    // Throws AdActionError, changing nothing, when the ad on screen does not
    // offer the action now. Its SDK hears of it at the next pump.
    void act(AdAction action);

    // Banners: each SDK banner adds itself with a reader of its slot, which
    // answers nothing while the banner is not visible. A full-screen ad
    // covers them all.
    using BannerReader = std::function<std::optional<BannerSlot>()>;
    void addBanner(Ref<Object> banner, BannerReader read, std::function<void()> clicked);
    std::vector<BannerSlot> visibleBanners();
    // Clicks the i-th visible banner; throws AdActionError when there is none.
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
    void end(AdEnding ending);
    void pruneBanners();

    Engine& engine_;
    Json seenSection_;
    Json sceneLayer_ = Json::object();
    Json consoleLayer_ = Json::object();
    OutcomeTable outcomes_;
    std::deque<AdCall> calls_;
    std::vector<Delivery> pending_;
    std::deque<FullScreenAd> shown_;
    double frontSince_ = 0;
    std::vector<Banner> banners_;
};

template <>
struct EnumNames<AdAction> {
    static constexpr std::pair<std::string_view, AdAction> list[] = {{"close", AdAction::close},
                                                                     {"skip", AdAction::skip},
                                                                     {"click", AdAction::click},
                                                                     {"destroy", AdAction::destroy}};
};

}  // namespace hp
