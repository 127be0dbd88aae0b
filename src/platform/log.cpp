#include "platform/log.h"

#include <algorithm>
#include <iostream>

namespace hp {

void Log::write(std::string_view text) {
    ring_.push_back(Line{next_++, std::string(text)});
    if (ring_.size() > ringCapacity) ring_.pop_front();
    if (stderr_) std::cerr << text << '\n';
    if (file_.is_open()) file_ << text << '\n' << std::flush;
}

// The ring holds its lines in number order: the first one after n is found by halving.
std::vector<Log::Line> Log::since(std::uint64_t n) const {
    const auto first = std::partition_point(ring_.begin(), ring_.end(), [n](const Line& line) { return line.n <= n; });
    return {first, ring_.end()};
}

bool Log::toFile(const std::filesystem::path& file) {
    file_.open(file, std::ios::app);
    return file_.is_open();
}

Log& processLog() {
    static Log log;
    return log;
}

}  // namespace hp
