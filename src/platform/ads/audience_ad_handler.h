#pragma once
#include <functional>
#include <vector>

#include "platform/component.h"

namespace hp::audience {

// Put on the scene object an ad is registered with: the SDK's callbacks for
// that ad run in this component's frame ticks, on the main thread.
class AdHandler : public Component {
public:
    void post(std::function<void()> callback) { arrived_.push_back(std::move(callback)); }
    void update() override;

private:
    std::vector<std::function<void()>> arrived_;
};

}  // namespace hp::audience
