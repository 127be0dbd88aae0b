#pragma once
#include <vector>

#include "platform/reflect.h"
#include "platform/ui/ui_binding.h"

namespace hp {

// What a control calls when it fires (a click, a press, a value change).
// In files it is a list of bindings; each is checked when written, so a
// binding to a missing object, type or method is a load error.
class UiEvent {
public:
    std::vector<UiBinding> bindings;

    // Calls the bindings in order. A call that fails is logged and the rest still run.
    void invoke() const;
};

template <>
struct FieldCodec<UiEvent> {
    using List = FieldCodec<std::vector<UiBinding>>;
    static Json toJson(const UiEvent& e) { return List::toJson(e.bindings); }
    static void fromJson(UiEvent& e, const Json& j, const ReadContext& ctx);
    static void remap(UiEvent& e, const Remap& m) { List::remap(e.bindings, m); }
};

}  // namespace hp
