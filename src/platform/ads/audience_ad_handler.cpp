#include "platform/ads/audience_ad_handler.h"

#include "platform/reflect.h"

namespace hp::audience {

static const TypeInfo& registered [[maybe_unused]] = registerComponent<AdHandler>("AudienceNetworkAdHandler");

void AdHandler::update() {
    // What a callback sends arrives in the next tick.
    std::vector<std::function<void()>> batch = std::move(arrived_);
    arrived_.clear();
    for (auto& callback : batch) callback();
}

}  // namespace hp::audience
