#pragma once
#include "platform/date_time.h"
#include "platform/reflect.h"

namespace hp {

// A date and time reads and writes as "YYYY-MM-DD HH:MM:SS"; a written value
// may leave out the time of day, which is then midnight.
template <>
struct FieldCodec<DateTime> {
    static Json toJson(const DateTime& v);
    static void fromJson(DateTime& v, const Json& j, const ReadContext&);
};

}  // namespace hp
