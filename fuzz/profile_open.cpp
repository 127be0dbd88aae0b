// The profile store opening an arbitrary file as its profile.db: read, changed,
// flushed, opened again. Whatever the file held, the store must come up, save,
// keep every entry it read, and move a file it refuses aside byte for byte.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <random>
#include <string>

#include "fuzz_target.h"
#include "platform/profile_store.h"
#include "platform/sqlite_profile_backend.h"

namespace {

namespace fs = std::filesystem;
using hp::fuzz::fault;

// The store's own backend, remembering what it handed over when the profile opened.
class RecordingBackend final : public hp::ProfileBackend {
public:
    // Keeps a reference to the caller's map, so the map must outlive the store that owns this
    // backend.
    RecordingBackend(const fs::path& file, std::map<std::string, hp::ProfileValue>& loaded) : inner_(file), loaded_(loaded) {}
    // Clears the map before filling it, so a second load is not mistaken for duplicate keys.
    // Within one load, emplace refuses a key that is already there, and that is the fault.
    std::vector<hp::ProfileEntry> load() override {
        std::vector<hp::ProfileEntry> entries = inner_.load();
        loaded_.clear();
        for (const hp::ProfileEntry& e : entries)
            if (!loaded_.emplace(e.key, e.value).second) fault("a key was read twice");
        return entries;
    }
    std::optional<std::string> write(std::span<const hp::ProfileChange> changes) override { return inner_.write(changes); }

private:
    hp::SqliteProfileBackend inner_;
    std::map<std::string, hp::ProfileValue>& loaded_;
};

// The random suffix keeps parallel runs out of each other's folder.
struct TempFolder {
    fs::path dir = fs::temp_directory_path() / ("hp-fuzz-profile-" + std::to_string(std::random_device{}()));
    TempFolder() { fs::create_directories(dir); }
    ~TempFolder() { fs::remove_all(dir); }
    void clear() const {
        for (const fs::directory_entry& entry : fs::directory_iterator(dir)) fs::remove_all(entry.path());
    }
};

std::string bytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Files next to the profile that hold a refused copy of it.
std::vector<fs::path> movedAside(const fs::path& dir) {
    std::vector<fs::path> copies;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        // Names with these endings are SQLite's companion files; counting them would make one
        // refused profile look like several.
        if (name.starts_with("profile.db.damaged-") && !name.ends_with("-wal") && !name.ends_with("-shm") &&
            !name.ends_with("-journal"))
            copies.push_back(entry.path());
    }
    return copies;
}

// Opens the file through a new store and backend, so the comparison is with what reached the disk.
// Map equality also catches entries that are extra, not just lost or changed ones.
void checkReopened(const fs::path& file, std::map<std::string, hp::ProfileValue> expected) {
    std::map<std::string, hp::ProfileValue> loaded;
    hp::ProfileStore store(std::make_unique<RecordingBackend>(file, loaded));
    if (loaded != expected) fault("the reopened profile differs from what was saved");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // One folder serves the whole process. Clearing it matters because copies moved aside for an
    // earlier input would be counted against this one.
    static TempFolder folder;
    folder.clear();
    const fs::path file = folder.dir / "profile.db";
    const std::string input(reinterpret_cast<const char*>(data), size);
    // The temporary stream closes at the end of this statement, so all bytes are written before
    // the store opens the file.
    std::ofstream(file, std::ios::binary) << input;

    std::map<std::string, hp::ProfileValue> loaded;
    std::map<std::string, hp::ProfileValue> expected;
    {
        // The enclosing block destroys this store before checkReopened opens the same file again.
        hp::ProfileStore store(std::make_unique<RecordingBackend>(file, loaded));
        for (const auto& [key, value] : loaded)
            if (!store.hasKey(key)) fault("a key read from the file is missing from the store");
        const std::vector<fs::path> copies = movedAside(folder.dir);
        if (copies.size() > 1) fault("the file was moved aside more than once");
        if (copies.size() == 1) {
            if (bytesOf(copies.front()) != input) fault("the moved-aside copy is not the file as it was");
            if (!loaded.empty()) fault("entries were read from a file that was moved aside");
        }
        expected = loaded;
        store.setInt("fuzz.int", 12345);
        store.setFloat("fuzz.float", 0.5f);
        expected["fuzz.int"] = hp::ProfileValue::ofInt(12345);
        expected["fuzz.float"] = hp::ProfileValue::ofFloat(0.5f);
        if (!loaded.empty()) {
            // Overwrites an entry that came from the file, whatever type it had. If that key is
            // itself "fuzz.int", 777 replaces 12345 in both the store and the expectation.
            const std::string& first = loaded.begin()->first;
            store.setInt(first, 777);
            expected[first] = hp::ProfileValue::ofInt(777);
        }
        store.flush();
        // The changes above must go out together as exactly one write.
        if (store.writes() != 1) fault("a profile in a writable folder could not be saved");
    }
    checkReopened(file, expected);
    return 0;
}
