/*
 * Checks that calendar dates compare in time order, that parts outside their range throw instead
 * of rolling over into the next unit, and that the current time is read in the local time zone.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <stdexcept>
#include <vector>

#include "platform/date_time.h"

namespace hp {
namespace {

TEST(DateTimeTest, CalendarDatesOrderAndImpossibleOnesAreRefused) {
    const std::vector<DateTime> ascending = {
        DateTime(),           DateTime(1, 1, 1, 0, 0, 1), DateTime(2024, 2, 29), DateTime(2024, 2, 29, 23, 59, 59),
        DateTime(2024, 3, 1), DateTime(2024, 12, 31),     DateTime(2025, 1, 1),
    };
    // Comparing neighbours is enough because the order is transitive; the index in the message
    // names the later of the two.
    for (std::size_t i = 1; i < ascending.size(); ++i) EXPECT_LT(ascending[i - 1], ascending[i]) << i;
    EXPECT_EQ(DateTime(), DateTime(1, 1, 1));
    EXPECT_EQ(DateTime(2024, 5, 6).hour(), 0) << "a date alone is midnight";

    struct Impossible {
        int y, mo, d, h, mi, s;
    };
    // Cut to eight bits, 257 would pass as 1, so the range check has to see the full int before
    // any narrowing.
    const std::vector<Impossible> impossible = {
        {2023, 2, 29, 0, 0, 0},  {2024, 4, 31, 0, 0, 0}, {2024, 13, 1, 0, 0, 0}, {2024, 0, 1, 0, 0, 0},
        {2024, 1, 0, 0, 0, 0},   {0, 1, 1, 0, 0, 0},     {2024, -1, 1, 0, 0, 0}, {2024, 257, 1, 0, 0, 0},
        {2024, 1, 257, 0, 0, 0}, {2024, 1, 1, 24, 0, 0}, {2024, 1, 1, 0, 60, 0}, {2024, 1, 1, 0, 0, -1},
    };
    for (const Impossible& t : impossible)
        EXPECT_THROW(DateTime(t.y, t.mo, t.d, t.h, t.mi, t.s), std::invalid_argument)
            << t.y << "-" << t.mo << "-" << t.d;

    const DateTime now = DateTime::now();
    EXPECT_GT(now, DateTime(2024, 1, 1));
    EXPECT_LT(now, DateTime(2200, 1, 1));
    const std::time_t seconds = std::time(nullptr);
    std::tm local{};
    localtime_r(&seconds, &local);
    // tm_year counts from 1900 and tm_mon from 0, hence the two offsets.
    EXPECT_EQ(now.year(), local.tm_year + 1900);
    EXPECT_EQ(now.month(), local.tm_mon + 1);
}

}  // namespace
}  // namespace hp
