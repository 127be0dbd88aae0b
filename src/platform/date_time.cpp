/*
 * Checks that dates and times are real and supplies the current one. The constructor refuses
 * whatever is not on the calendar or the clock, so now() fits the system's reading to the same
 * limits. A pinned value is shared by the whole process and takes the place of the system clock
 * until it is cleared.
 */
#include "platform/date_time.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <stdexcept>
#include <string>

namespace hp {

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second)
    : year_(year), month_(month), day_(day), hour_(hour), minute_(minute), second_(second) {
    using namespace std::chrono;
    // The chrono types hold a byte; out-of-range numbers must not wrap onto a real date.
    const bool onCalendar = year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 && day <= 31 &&
                            year_month_day(std::chrono::year(year), std::chrono::month(static_cast<unsigned>(month)),
                                           std::chrono::day(static_cast<unsigned>(day)))
                                .ok();
    const bool onClock = hour >= 0 && hour < 24 && minute >= 0 && minute < 60 && second >= 0 && second < 60;
    // 2024-02-29 passes, while 2023-02-29 fails ok() although each of its numbers is in range on
    // its own.
    if (!onCalendar || !onClock) {
        // Six extreme ints could outgrow the buffer; snprintf then cuts the text short.
        char text[64];
        std::snprintf(text, sizeof text, "%d-%02d-%02d %02d:%02d:%02d", year, month, day, hour, minute, second);
        throw std::invalid_argument(std::string("not a date and time: ") + text);
    }
}

namespace {
std::optional<DateTime> pinnedNow;
}

void DateTime::pinNow(std::optional<DateTime> at) { pinnedNow = at; }

DateTime DateTime::now() {
    if (pinnedNow) return *pinnedNow;
    const std::time_t seconds = std::time(nullptr);
    std::tm local{};
    localtime_r(&seconds, &local);
    // A leap second reads as the last second of its minute.
    return DateTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                    std::min(local.tm_sec, 59));
}

}  // namespace hp
