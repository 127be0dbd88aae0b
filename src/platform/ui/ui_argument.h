#pragma once
#include <string>
#include <variant>

#include "platform/reflect.h"

namespace hp {

// The fixed argument a UI binding passes to its method, or none.
using UiArgument = std::variant<std::monostate, bool, int, float, std::string>;

// In files: null (none), true/false, an integer, a number with a fraction, a string.
template <>
struct FieldCodec<UiArgument> {
    static Json toJson(const UiArgument& a);
    static void fromJson(UiArgument& a, const Json& j, const ReadContext& ctx);
};

}  // namespace hp
