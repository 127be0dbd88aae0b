#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace hp {

// One line per call, numbered from 1; kept in a ring the console reads.
class Log {
public:
    struct Line {
        std::uint64_t n;
        std::string text;
    };

    static constexpr std::size_t ringCapacity = 4096;

    void write(std::string_view text);
    std::vector<Line> since(std::uint64_t n) const;
    std::uint64_t lastNumber() const { return next_ - 1; }

    void echoToStderr(bool on) { stderr_ = on; }
    bool toFile(const std::filesystem::path& file);

private:
    std::deque<Line> ring_;
    std::uint64_t next_ = 1;
    bool stderr_ = false;
    std::ofstream file_;
};

// The process-wide log that game code writes to.
Log& processLog();

struct Debug {
    static void log(std::string_view text) { processLog().write(text); }
};

}  // namespace hp
