/*
 * Converts a binding's argument to and from JSON, where the JSON type alone decides which
 * alternative is held.
 */
#include "platform/ui/ui_argument.h"

namespace hp {

Json FieldCodec<UiArgument>::toJson(const UiArgument& a) {
    return std::visit(
        [](const auto& v) -> Json {
            using V = std::decay_t<decltype(v)>;
            // No argument becomes null, which fromJson reads back as none.
            if constexpr (std::is_same_v<V, std::monostate>)
                return Json();
            else
                return FieldCodec<V>::toJson(v);
        },
        a);
}

void FieldCodec<UiArgument>::fromJson(UiArgument& a, const Json& j, const ReadContext& ctx) {
    if (j.is_null()) return void(a = std::monostate{});
    if (j.is_boolean()) return void(a = j.get<bool>());
    if (j.is_string()) return void(a = j.get<std::string>());
    // Tested before the integer case, so 2.0 stays a float while 2 becomes an int.
    if (j.is_number_float()) {
        float f = 0;
        FieldCodec<float>::fromJson(f, j, ctx);
        return void(a = f);
    }
    if (!j.is_number()) valueError("bool, number, string or null", j);
    int n = 0;
    FieldCodec<int>::fromJson(n, j, ctx);
    a = n;
}

}  // namespace hp
