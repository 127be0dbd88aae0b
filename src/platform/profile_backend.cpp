/*
 * Serves a profile from a map in memory: load copies it out in no particular order, and write
 * always succeeds, a later change to a key replacing the earlier one.
 */
#include "platform/profile_backend.h"

namespace hp {

std::vector<ProfileEntry> InMemoryProfileBackend::load() {
    std::vector<ProfileEntry> entries;
    entries.reserve(stored_.size());
    for (const auto& [key, value] : stored_) entries.push_back({key, value});
    return entries;
}

std::optional<std::string> InMemoryProfileBackend::write(std::span<const ProfileChange> changes) {
    for (const ProfileChange& change : changes) stored_.insert_or_assign(std::string(change.key), change.value);
    return std::nullopt;
}

}  // namespace hp
