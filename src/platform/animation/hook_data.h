#pragma once
#include <memory>

#include "platform/reflect.h"

namespace hp {

class StateMachineBehaviour;
struct StateHookType;

// A state hook as a controller names it: "TypeName", or
// {"type": "TypeName", "fields": {...}} for one with designer values. The
// prototype holds those values; animators play copies of it.
struct HookData {
    const StateHookType* type = nullptr;
    std::shared_ptr<const StateMachineBehaviour> prototype;
};

template <>
struct FieldCodec<HookData> {
    static Json toJson(const HookData& hook);
    static void fromJson(HookData& hook, const Json& j, const ReadContext& ctx);
    static void remap(HookData& hook, const Remap& m);
};

}  // namespace hp
