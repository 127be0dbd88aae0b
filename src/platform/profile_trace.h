#pragma once
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "platform/profile_backend.h"

namespace hp {

// The profile store's account of itself for an outside checker: what it
// read, every change it took and every save it made, one JSON line each,
// stamped with the monotonic clock in nanoseconds. Each line is one append
// to the file, so it is there even when the process is killed right after.
//   {"t":..,"loaded":[[key,kind,bits],...]}  {"t":..,"set":[key,kind,bits]}  {"t":..,"saved":writes}
// kind is 0 for an int, 1 for a float; bits are the value's 32 bits unsigned.
class ProfileTrace {
public:
    using TimePoint = std::chrono::steady_clock::time_point;

    // Nothing when the file cannot be opened for appending.
    static std::unique_ptr<ProfileTrace> open(const std::filesystem::path& file);
    ~ProfileTrace();
    ProfileTrace(const ProfileTrace&) = delete;
    ProfileTrace& operator=(const ProfileTrace&) = delete;

    void loaded(TimePoint at, std::span<const ProfileEntry> entries);
    void changed(TimePoint at, std::string_view key, ProfileValue value);
    void saved(TimePoint at, std::uint64_t writes);

private:
    explicit ProfileTrace(int fd) : fd_(fd) {}
    void append(std::string line);

    int fd_;
};

}  // namespace hp
