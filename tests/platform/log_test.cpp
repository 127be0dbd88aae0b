/*
 * Overfills a Log by ten lines and checks what `since` returns for numbers before, at and after
 * the oldest kept line, past the newest one, and on an empty log.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/log.h"

namespace hp {
namespace {

// Once the ring has wrapped, `since` answers the kept lines after the number asked, oldest first.
TEST(Log, SinceAnswersTheKeptLinesAfterTheNumberAskedAcrossTheRingsWrap) {
    Log log;
    const std::uint64_t written = Log::ringCapacity + 10;
    for (std::uint64_t i = 1; i <= written; ++i) log.write("line " + std::to_string(i));
    // The ten oldest lines, 1 to 10, have been overwritten, so numbering continues over the wrap
    // and the oldest line left is 11.
    const std::uint64_t oldestKept = written - Log::ringCapacity + 1;
    struct Case {
        std::uint64_t since;
        std::size_t lines;
        std::uint64_t first;
    };
    for (const Case c : {Case{0, Log::ringCapacity, oldestKept}, Case{oldestKept - 1, Log::ringCapacity, oldestKept},
                         Case{oldestKept, Log::ringCapacity - 1, oldestKept + 1}, Case{written - 2, 2, written - 1}}) {
        const auto lines = log.since(c.since);
        ASSERT_EQ(lines.size(), c.lines) << "since " << c.since;
        EXPECT_EQ(lines.front().n, c.first);
        EXPECT_EQ(lines.front().text, "line " + std::to_string(c.first));
        EXPECT_EQ(lines.back().n, written);
    }
    EXPECT_TRUE(log.since(written).empty());
    EXPECT_TRUE(log.since(written + 5).empty());
    EXPECT_TRUE(Log().since(0).empty());
}

}  // namespace
}  // namespace hp
