#pragma once
#include <functional>
#include <string>

#include "platform/ads/audience_ad_handler.h"
#include "platform/object.h"
#include "platform/reflect.h"

namespace hp {
class GameObject;
}

namespace hp::audience {

// What banners, interstitials and rewarded videos share: the load callbacks,
// registration with a scene object, loading and disposing. Callbacks of a
// registered ad run in that object's frame ticks; of an unregistered one,
// from the SDK's pump. A disposed or destroyed ad calls nothing back.
class Ad : public Object {
public:
    std::function<void()> didLoad;
    std::function<void(const std::string& error)> didFailWithError;
    std::function<void()> willLogImpression;
    std::function<void()> didClick;

    void registerWith(GameObject* object);
    void loadAd();
    void dispose();
    bool isDisposed() const { return disposed_; }
    const std::string& placementId() const { return placementId_; }
    // What a console reader sees of it.
    virtual Json describe() const;

protected:
    Ad(std::string placementId, std::string kind);
    void record(std::string op, Json detail = Json::object()) const;
    const std::string& kind() const { return kind_; }

    // The call of `callback` (a member of T, the class declaring it) with `args`.
    template <class T, class Callback, class... Args>
    std::function<void()> caller(Callback T::*callback, Args... args) {
        return [self = Ref<Ad>(this), callback, args...] {
            auto* ad = static_cast<T*>(self.get());
            if (!ad || ad->disposed_) return;
            const auto call = ad->*callback;  // the callback may dispose of the ad
            if (call) call(args...);
        };
    }
    // Runs a call where this ad's callbacks run: now from the pump, or in the
    // registered object's next frame tick.
    void route(std::function<void()> call);
    // Routes the call at the next pump.
    void raise(std::function<void()> call);

    bool loaded_ = false;
    bool disposed_ = false;

private:
    std::string placementId_;
    std::string kind_;
    bool registered_ = false;
    Ref<AdHandler> handler_;
};

}  // namespace hp::audience
