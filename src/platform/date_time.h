#pragma once
#include <compare>
#include <optional>

namespace hp {

// A local calendar date and time of day, to the second.
class DateTime {
public:
    DateTime() = default;  // 0001-01-01 00:00:00, before any real date
    // Throws std::invalid_argument for a date or time that is not on the clock.
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
    static DateTime now();
    // A recorded session and its replay read one calendar: while pinned, now()
    // answers `at`; nullopt lets the system clock through again.
    static void pinNow(std::optional<DateTime> at);

    int year() const { return year_; }
    int month() const { return month_; }
    int day() const { return day_; }
    int hour() const { return hour_; }
    int minute() const { return minute_; }
    int second() const { return second_; }

    auto operator<=>(const DateTime&) const = default;

private:
    int year_ = 1;
    int month_ = 1;
    int day_ = 1;
    int hour_ = 0;
    int minute_ = 0;
    int second_ = 0;
};

}  // namespace hp
