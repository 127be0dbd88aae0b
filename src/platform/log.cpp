#include "platform/log.h"

#include <iostream>

namespace hp {

void Log::write(std::string_view text) {
    ring_.push_back(Line{next_++, std::string(text)});
    if (ring_.size() > ringCapacity) ring_.pop_front();
    if (stderr_) std::cerr << text << '\n';
    if (file_.is_open()) file_ << text << '\n' << std::flush;
}

std::vector<Log::Line> Log::since(std::uint64_t n) const {
    std::vector<Line> out;
    for (const Line& line : ring_)
        if (line.n > n) out.push_back(line);
    return out;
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
