/*
 * Answers reads from a map filled once from the backend and gathers changes until they go out as
 * one batch. A set that alters a value flags its map entry as dirty and queues a pointer to it;
 * tick or flush then hands the queue to the backend, and only a successful write empties it. Flag
 * and queue must agree: an entry is flagged exactly while it is queued. After a failure every
 * entry is queued, so the next successful write carries the whole profile.
 */
#include "platform/profile_store.h"

#include <algorithm>
#include <cstring>

#include "platform/log.h"
#include "platform/profile_trace.h"
#include "platform/sqlite_profile_backend.h"

namespace hp {

static_assert(sizeof(int) == sizeof(std::int32_t), "profile ints are stored as 32 bits");

namespace {

// The count must be at most 8; bytes not filled stay zero. Going through memcpy allows a key to
// start at any alignment.
std::uint64_t loadBytes(const char* bytes, std::size_t count) {
    std::uint64_t word = 0;
    std::memcpy(&word, bytes, count);
    return word;
}

std::uint64_t mix(std::uint64_t h) {
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdull;
    return h ^ (h >> 33);
}

}  // namespace

// Keys are short; hashing them inline, a word at a time, halves the cost of a
// lookup next to the library's out-of-line byte hash.
std::size_t ProfileStore::KeyHash::operator()(std::string_view key) const {
    const char* bytes = key.data();
    std::size_t left = key.size();
    // The length is part of the seed because short tails can read alike: "a" and "aa" both give
    // the tail 0x616161.
    std::uint64_t h = 0x9e3779b97f4a7c15ull ^ left;
    // Leaves 1 to 8 bytes of a non-empty key for the tail: 20 bytes go as 8, 8 and a tail of 4.
    for (; left > 8; bytes += 8, left -= 8) h = mix(h ^ loadBytes(bytes, 8));
    std::uint64_t tail = 0;
    if (left >= 4) {
        // The two reads overlap when fewer than 8 bytes are left, so together they cover them all:
        // with 6 left they take bytes 0-3 and 2-5.
        tail = loadBytes(bytes, 4) << 32 | loadBytes(bytes + left - 4, 4);
    } else if (left > 0) {
        const auto byteAt = [&](std::size_t i) { return std::uint64_t{static_cast<unsigned char>(bytes[i])}; };
        tail = byteAt(0) << 16 | byteAt(left / 2) << 8 | byteAt(left - 1);
    }
    return mix(h ^ tail);
}

ProfileStore::ProfileStore(std::unique_ptr<ProfileBackend> backend, Now now)
    : backend_(std::move(backend)), now_(std::move(now)), lastAttempt_(now_()), lastTick_(lastAttempt_) {
    for (ProfileEntry& entry : backend_->load()) slots_.emplace(std::move(entry.key), Slot{entry.value});
}

// Runs before the members are destroyed, so the backend and the trace can still take the last
// save.
ProfileStore::~ProfileStore() { flush(); }

std::unique_ptr<ProfileStore> ProfileStore::inMemory() {
    return std::make_unique<ProfileStore>(std::make_unique<InMemoryProfileBackend>());
}

std::unique_ptr<ProfileStore> ProfileStore::openFile(const std::filesystem::path& file) {
    return std::make_unique<ProfileStore>(std::make_unique<SqliteProfileBackend>(file));
}

int ProfileStore::getInt(std::string_view key) const { return getInt(key, 0); }

int ProfileStore::getInt(std::string_view key, int defaultValue) const {
    const ProfileValue* value = find(key);
    return value && value->kind == ProfileValue::Kind::Int ? value->asInt() : defaultValue;
}

void ProfileStore::setInt(std::string_view key, int value) { set(key, ProfileValue::ofInt(value)); }

float ProfileStore::getFloat(std::string_view key, float defaultValue) const {
    const ProfileValue* value = find(key);
    return value && value->kind == ProfileValue::Kind::Float ? value->asFloat() : defaultValue;
}

void ProfileStore::setFloat(std::string_view key, float value) { set(key, ProfileValue::ofFloat(value)); }

bool ProfileStore::hasKey(std::string_view key) const { return find(key) != nullptr; }

std::vector<ProfileEntry> ProfileStore::entries() const {
    std::vector<ProfileEntry> all;
    all.reserve(slots_.size());
    for (const auto& [key, slot] : slots_) all.push_back({key, slot.value});
    std::sort(all.begin(), all.end(), [](const ProfileEntry& a, const ProfileEntry& b) { return a.key < b.key; });
    return all;
}

void ProfileStore::traceTo(std::unique_ptr<ProfileTrace> trace) {
    trace_ = std::move(trace);
    if (trace_) trace_->loaded(now_(), entries());
}

void ProfileStore::tick() {
    const Clock::time_point now = now_();
    const Clock::duration nextTickIn = std::min(now - lastTick_, longestTickGap);
    // Kept up to date on idle ticks too, so the gap measured is one frame and not the time since
    // the last change.
    lastTick_ = now;
    if (dirty_.empty()) return;
    // With a last try at 10.00 s, a change at 10.01 s and a tick at 10.95 s that came 100 ms after
    // the one before, the first test fails at 0.95 s but the second passes at 1.04 s, so the write
    // happens now.
    const bool secondSinceLastTry = now - lastAttempt_ >= writeInterval;
    // A failing backend is retried once a second, however old the changes are.
    const bool dueBeforeNextTick = !failing_ && now + nextTickIn - oldestChange_ >= writeInterval;
    if (secondSinceLastTry || dueBeforeNextTick) write();
}

void ProfileStore::flush() {
    if (!dirty_.empty()) write();
}

const ProfileValue* ProfileStore::find(std::string_view key) const {
    auto found = slots_.find(key);
    return found == slots_.end() ? nullptr : &found->second.value;
}

void ProfileStore::set(std::string_view key, ProfileValue value) {
    auto found = slots_.find(key);
    if (found == slots_.end()) {
        found = slots_.emplace(std::string(key), Slot{value}).first;
    } else {
        // The kind counts as well as the bits: replacing int 0 with float 0 is a change although
        // both are all zero bits.
        if (found->second.value == value) return;
        found->second.value = value;
    }
    markDirty(*found);
    if (trace_) trace_->changed(now_(), key, value);
}

void ProfileStore::markDirty(Slots::value_type& entry) {
    // An entry already queued needs nothing more, since write takes its value from the map at that
    // time; of several changes only the latest is stored.
    if (entry.second.dirty) return;
    if (dirty_.empty()) oldestChange_ = now_();
    entry.second.dirty = true;
    dirty_.push_back(&entry);
}

void ProfileStore::write() {
    lastAttempt_ = now_();
    batch_.clear();
    // The batch only views the keys, which stay in place because entries are never erased from the
    // map.
    for (const Slots::value_type* entry : dirty_) batch_.push_back({entry->first, entry->second.value});
    if (std::optional<std::string> error = backend_->write(batch_)) return writeFailed(*error);
    for (Slots::value_type* entry : dirty_) entry->second.dirty = false;
    dirty_.clear();
    ++writes_;
    if (trace_) trace_->saved(now_(), writes_);
    if (failing_) Debug::log("profile: saving works again");
    failing_ = false;
}

void ProfileStore::writeFailed(const std::string& why) {
    // Only the first of a run of failures is logged.
    if (!failing_) Debug::log("profile: could not save settings (" + why + "); keeping them and retrying");
    failing_ = true;
    // The file may have been removed and be recreated empty on the next try:
    // send everything then, not just what changed.
    for (Slots::value_type& entry : slots_) markDirty(entry);
}

}  // namespace hp
