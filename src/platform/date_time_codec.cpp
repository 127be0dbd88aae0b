/*
 * Turns a date and time into text and back, answering malformed text and impossible dates alike
 * with ReflectError.
 */
#include "platform/date_time_codec.h"

#include <cstdio>
#include <stdexcept>

namespace hp {

Json FieldCodec<DateTime>::toJson(const DateTime& v) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", v.year(), v.month(), v.day(), v.hour(),
                  v.minute(), v.second());
    return text;
}

void FieldCodec<DateTime>::fromJson(DateTime& v, const Json& j, const ReadContext&) {
    if (!j.is_string()) valueError("date and time text", j);
    const std::string text = j.get<std::string>();
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, used = 0;
    // %n stores the characters consumed and is not counted in read: a date alone gives 3 and 10, a
    // full value 6 and 19, while "2024-05-01 12" gives 4 and is refused.
    const int read = std::sscanf(text.c_str(), "%4d-%2d-%2d%n %2d:%2d:%2d%n", &year, &month, &day, &used, &hour,
                                 &minute, &second, &used);
    if ((read != 3 && read != 6) || static_cast<std::size_t>(used) != text.size())
        throw ReflectError("expected \"YYYY-MM-DD\" or \"YYYY-MM-DD HH:MM:SS\", got \"" + text + "\"");
    try {
        // v is assigned only after the constructor accepts the numbers, so a refused date leaves
        // it unchanged.
        v = DateTime(year, month, day, hour, minute, second);
    } catch (const std::invalid_argument& e) {
        throw ReflectError(e.what());
    }
}

}  // namespace hp
