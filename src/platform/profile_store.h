#pragma once
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/profile_backend.h"

namespace hp {

class ProfileTrace;

// The player's preferences: every read and write hits an in-memory cache;
// changes reach the backend in one transaction (tick) within a second of the
// first of them, at most about once a second, or at once (flush).
class ProfileStore {
public:
    using Clock = std::chrono::steady_clock;
    using Now = std::function<Clock::time_point()>;
    static constexpr Clock::duration writeInterval = std::chrono::seconds(1);
    // The longest gap to the next tick that a tick plans for: a slow frame.
    static constexpr Clock::duration longestTickGap = std::chrono::milliseconds(100);

    // Reads the backend once. The clock is only replaced by tests.
    explicit ProfileStore(std::unique_ptr<ProfileBackend> backend, Now now = &Clock::now);
    ~ProfileStore();
    ProfileStore(const ProfileStore&) = delete;
    ProfileStore& operator=(const ProfileStore&) = delete;

    static std::unique_ptr<ProfileStore> inMemory();
    // Creates missing folders; a damaged file is moved aside and a fresh profile started.
    static std::unique_ptr<ProfileStore> openFile(const std::filesystem::path& file);

    // A key stored as the other kind reads as the default.
    int getInt(std::string_view key) const;
    int getInt(std::string_view key, int defaultValue) const;
    void setInt(std::string_view key, int value);
    float getFloat(std::string_view key, float defaultValue) const;
    void setFloat(std::string_view key, float value);
    bool hasKey(std::string_view key) const;
    // Every key with its value, in key order.
    std::vector<ProfileEntry> entries() const;

    // Once a frame: writes what changed once a second has passed since the
    // last try, or sooner when the oldest change would be over a second old
    // by the next tick (expected as far off as this one came, up to 100 ms).
    void tick();
    // Writes now if something changed.
    void flush();
    // Transactions written so far.
    std::uint64_t writes() const { return writes_; }
    // From now on every change and save is also told to the trace, which
    // first hears what the store holds.
    void traceTo(std::unique_ptr<ProfileTrace> trace);

private:
    // Deliberately not noexcept: libstdc++ then keeps each node's hash, so a
    // lookup never rehashes the neighbouring keys of its bucket.
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const;
    };
    struct Slot {
        ProfileValue value;
        bool dirty = false;
    };
    using Slots = std::unordered_map<std::string, Slot, KeyHash, std::equal_to<>>;

    const ProfileValue* find(std::string_view key) const;
    void set(std::string_view key, ProfileValue value);
    void markDirty(Slots::value_type& entry);
    void write();
    void writeFailed(const std::string& why);

    std::unique_ptr<ProfileBackend> backend_;
    std::unique_ptr<ProfileTrace> trace_;
    Now now_;
    Slots slots_;
    std::vector<Slots::value_type*> dirty_;  // map nodes never move, so these stay valid
    std::vector<ProfileChange> batch_;
    Clock::time_point lastAttempt_;
    Clock::time_point lastTick_;
    Clock::time_point oldestChange_;  // of those not yet written
    std::uint64_t writes_ = 0;
    bool failing_ = false;
};

}  // namespace hp
