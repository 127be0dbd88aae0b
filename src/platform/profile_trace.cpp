/*
 * Turns the profile store's events into lines of JSON and appends them to a file descriptor that
 * the object owns. Each event is dumped to one string and passed to append, with no buffer in
 * between that would need a flush.
 */
#include "platform/profile_trace.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/reflect.h"

namespace hp {
namespace {

std::int64_t nanoseconds(ProfileTrace::TimePoint at) {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(at.time_since_epoch()).count();
}

Json entry(std::string_view key, ProfileValue value) {
    return Json::array({std::string(key), static_cast<int>(value.kind), value.bits});
}

}  // namespace

std::unique_ptr<ProfileTrace> ProfileTrace::open(const std::filesystem::path& file) {
    // O_APPEND puts each write at the current end of the file, so opening an existing trace
    // continues it.
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) return nullptr;
    return std::unique_ptr<ProfileTrace>(new ProfileTrace(fd));
}

ProfileTrace::~ProfileTrace() { ::close(fd_); }

void ProfileTrace::loaded(TimePoint at, std::span<const ProfileEntry> entries) {
    Json all = Json::array();
    for (const ProfileEntry& e : entries) all.push_back(entry(e.key, e.value));
    // By default dump throws on a key that is not valid UTF-8; the replace handler substitutes the
    // bad bytes instead.
    append(Json{{"t", nanoseconds(at)}, {"loaded", all}}.dump(-1, ' ', false, Json::error_handler_t::replace));
}

void ProfileTrace::changed(TimePoint at, std::string_view key, ProfileValue value) {
    append(Json{{"t", nanoseconds(at)}, {"set", entry(key, value)}}.dump(-1, ' ', false, Json::error_handler_t::replace));
}

void ProfileTrace::saved(TimePoint at, std::uint64_t writes) {
    append(Json{{"t", nanoseconds(at)}, {"saved", writes}}.dump());
}

// One write() per line: an append of a few hundred bytes lands whole.
void ProfileTrace::append(std::string line) {
    line += '\n';
    // An interrupted write is repeated, and a short one goes on from the first byte not yet
    // written.
    for (std::size_t done = 0; done < line.size();) {
        const ssize_t wrote = ::write(fd_, line.data() + done, line.size() - done);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) return;  // a full disk loses trace lines, never the game
        done += static_cast<std::size_t>(wrote);
    }
}

}  // namespace hp
