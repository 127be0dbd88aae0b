#pragma once
#include <cstdint>

namespace hp {

// The profile's folder in the page: emscripten's IndexedDB file system, loaded
// by the page before main starts (pre.js). The store writes its SQLite file
// there as on the desktop; each of its transactions is then copied into the
// browser's persistent storage, one copy at a time.
class BrowserStorage {
public:
    static constexpr const char* folder = "/profile";

    // Copies the folder out now (or as soon as the copy under way ends).
    static void persist();
    // Copies it out when the store wrote since the last look.
    void persistIfWritten(std::uint64_t storeWrites);

private:
    std::uint64_t persistedWrites_ = 0;
};

}  // namespace hp
