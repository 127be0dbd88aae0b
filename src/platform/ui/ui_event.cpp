#include "platform/ui/ui_event.h"

#include "platform/log.h"

namespace hp {

void UiEvent::invoke() const {
    // A call may rewrite this very list; the event goes on with the list it started with.
    const std::vector<UiBinding> calls = bindings;
    for (const UiBinding& b : calls) {
        try {
            b.call();
        } catch (const ReflectError& e) {
            Debug::log("UI binding " + b.describe() + " failed: " + e.what());
        }
    }
}

void FieldCodec<UiEvent>::fromJson(UiEvent& e, const Json& j, const ReadContext& ctx) {
    std::vector<UiBinding> read;
    List::fromJson(read, j, ctx);
    for (std::size_t i = 0; i < read.size(); ++i) {
        try {
            read[i].check();
        } catch (const ReflectError& err) {
            throw ReflectError("[" + std::to_string(i) + "]: " + err.what());
        }
    }
    e.bindings = std::move(read);
}

}  // namespace hp
