#pragma once
#include <memory>

#include "platform/reflect.h"

namespace hp {

class StateMachineBehaviour;
struct StateHookType;

// A state hook as a controller names it: "TypeName", or
// {"type": "TypeName", "fields": {...}} for one with designer values. The
// prototype holds those values; animators play copies of it. A type name
// that no hook registered keeps its name and plays as nothing (logged once
// when read), so a controller loads before every hook class exists.
struct HookData {
    const StateHookType* type = nullptr;
    std::shared_ptr<const StateMachineBehaviour> prototype;
    Json unknown;  // the hook as written, when its type is not registered
};

template <>
struct FieldCodec<HookData> {
    static Json toJson(const HookData& hook);
    static void fromJson(HookData& hook, const Json& j, const ReadContext& ctx);
    static void remap(HookData& hook, const Remap& m);
};

}  // namespace hp
