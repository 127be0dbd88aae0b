#pragma once
#include <functional>
#include <utility>
#include <vector>

namespace hp {

// The handlers of one SDK event, called in the order they subscribed. A call
// runs the handlers that were subscribed when it began, so a handler may
// unsubscribe, or destroy the ad that owns the event, without harm.
template <class... Args>
class AdEvent {
public:
    using Handler = std::function<void(Args...)>;

    int subscribe(Handler handler) {
        handlers_.emplace_back(++lastId_, std::move(handler));
        return lastId_;
    }
    void unsubscribe(int id) {
        std::erase_if(handlers_, [id](const auto& entry) { return entry.first == id; });
    }

    void invoke(Args... args) const {
        const auto snapshot = handlers_;
        for (const auto& entry : snapshot) entry.second(args...);
    }

private:
    std::vector<std::pair<int, Handler>> handlers_;
    int lastId_ = 0;
};

}  // namespace hp
