/*
 * Tests the profile store from plain values in memory up to a process killed while it counts. The
 * early tests use in-memory or failing backends, and those about timing add a clock that moves
 * only when told, so write counts can be checked exactly. The file tests open, close and reopen
 * real SQLite files in a temporary folder, where destroying a store is what saves its last
 * changes. The final test forks a child that reports its progress through a pipe, kills it and
 * compares the file with those reports.
 */
#include "platform/profile_store.h"

#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <optional>
#include <random>
#include <regex>
#include <thread>

#include <gtest/gtest.h>

#include "platform/log.h"
#include "platform/sqlite_profile_backend.h"

namespace hp {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

std::vector<std::string> logSince(std::uint64_t mark) {
    std::vector<std::string> lines;
    for (const Log::Line& line : processLog().since(mark)) lines.push_back(line.text);
    return lines;
}

long linesContaining(const std::vector<std::string>& lines, std::string_view text) {
    return std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != l.npos; });
}

std::string readBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void writeBytes(const fs::path& file, const std::string& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

// sqlite3_open creates the file if there is none, so a script alone is enough to build a database
// that the store did not make.
void runSql(const fs::path& file, const std::string& sql) {
    fs::create_directories(file.parent_path());
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// Moved-aside copies of a prefs.db, oldest first (the names sort by time, then by -N).
std::vector<fs::path> damagedCopies(const fs::path& file) {
    // regex_match has to match the whole name, so companions such as a copy's -wal and -shm files
    // are not counted as copies: after the time only a dash and digits may follow.
    const std::regex name(R"(prefs\.db\.damaged-\d{8}-\d{6}(-\d+)?)");
    std::vector<fs::path> copies;
    for (const fs::directory_entry& entry : fs::directory_iterator(file.parent_path()))
        if (std::regex_match(entry.path().filename().string(), name)) copies.push_back(entry.path());
    std::sort(copies.begin(), copies.end());
    return copies;
}

// += appends to the name itself, while / would add a path component: prefs.db becomes
// prefs.db-wal.
fs::path withSuffix(fs::path path, const char* suffix) {
    path += suffix;
    return path;
}

class ProfileFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "hp-profile-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { fs::remove_all(dir_); }

    // In a folder that does not exist yet: opening has to make it.
    fs::path file(const std::string& folder = "profiles") const { return dir_ / folder / "prefs.db"; }

    fs::path dir_;
};

// ---- values and kinds ----

TEST(ProfileStoreValues, MissingKeysReadAsTheirDefaults) {
    auto store = ProfileStore::inMemory();
    EXPECT_EQ(store->getInt("missing"), 0);
    EXPECT_EQ(store->getInt("missing", 7), 7);
    EXPECT_EQ(store->getFloat("missing", 1.5f), 1.5f);
    EXPECT_FALSE(store->hasKey("missing"));
}

// Setting a key with the other kind replaces both its value and its kind, so a key never answers
// to getInt and getFloat at once. The differing defaults, -1 and 9.0f, show which getter fell
// back.
TEST(ProfileStoreValues, EachKeyHasOneKindAndTheOtherKindReadsAsDefault) {
    auto store = ProfileStore::inMemory();
    store->setInt("level", 3);
    EXPECT_TRUE(store->hasKey("level"));
    EXPECT_EQ(store->getInt("level", -1), 3);
    EXPECT_EQ(store->getFloat("level", 9.0f), 9.0f);

    // Same 32 bits as the int 0, still a different value.
    store->setFloat("level", 0.0f);
    EXPECT_EQ(store->getInt("level", -1), -1);
    EXPECT_EQ(store->getFloat("level", 9.0f), 0.0f);
    store->setInt("level", 0);
    EXPECT_EQ(store->getInt("level", -1), 0);
    EXPECT_EQ(store->getFloat("level", 9.0f), 9.0f);
}

TEST(ProfileStoreValues, SettingTheStoredValueAgainWritesNothing) {
    auto store = ProfileStore::inMemory();
    // NaN compares unequal even to itself, so a store that looked for changes with a plain float
    // comparison would write again on the second setFloat and fail the count below.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    store->setInt("coins", 10);
    store->setFloat("volume", nan);
    store->flush();
    // The int and the float went out in one flush, which counts as one write: writes() counts
    // saves, not values.
    ASSERT_EQ(store->writes(), 1u);

    store->setInt("coins", 10);
    store->setFloat("volume", nan);
    store->flush();
    EXPECT_EQ(store->writes(), 1u);

    store->setInt("coins", 11);
    store->flush();
    EXPECT_EQ(store->writes(), 2u);
}

// ---- write-behind ----

struct FakeClock {
    ProfileStore::Clock::time_point now{};
    // The returned function holds a pointer to this clock, so the clock must outlive the store
    // that calls it. The tests declare it before the store for that reason.
    ProfileStore::Now source() {
        return [this] { return now; };
    }
};

TEST(ProfileStoreWriteBehind, TickWritesOnlyChangesAndAtMostOncePerSecond) {
    FakeClock clock;
    ProfileStore store(std::make_unique<InMemoryProfileBackend>(), clock.source());
    enum Action { Nothing, Change, ChangeAndFlush };
    struct Step {
        int atMs;
        Action action;
        std::uint64_t writesAfterTick;
    };
    // The store is opened at time 0, and each row gives the total number of writes expected once
    // its ticks are done. The write at 5000 holds back the changes at 5100 and 5999 until 6000.
    // The flush at 9200 moves the next write to 10200, so the tick at 10199, 999 ms later, still
    // writes nothing.
    const Step timeline[] = {
        {500, Nothing, 0},  {5000, Nothing, 0},         // nothing changed, however long
        {5000, Change, 1},                              // a second since opening: written at once
        {5100, Change, 1},  {5999, Change, 1},          // held back
        {6000, Nothing, 2},                             // one second after the last write
        {6500, Nothing, 2}, {9000, Nothing, 2},         // nothing left to write
        {9200, ChangeAndFlush, 3},                      // flush ignores the second...
        {9300, Change, 3},  {10199, Nothing, 3},        // ...and restarts it
        {10200, Nothing, 4},
    };
    int score = 0;
    for (const Step& step : timeline) {
        SCOPED_TRACE(step.atMs);
        clock.now = ProfileStore::Clock::time_point(std::chrono::milliseconds(step.atMs));
        // The score grows with each change because setting an equal value would leave nothing to
        // write.
        if (step.action != Nothing) store.setInt("score", ++score);
        if (step.action == ChangeAndFlush) store.flush();
        // The second tick at the same moment must not write again, whether the first one wrote or
        // not.
        store.tick();
        store.tick();
        EXPECT_EQ(store.writes(), step.writesAfterTick);
    }
}

// A change every tick, ticks at a steady gap, and every 2.5 s a save forced
// just before a tick, as a scene load makes: off the beat of the ticks, where
// a change taken next has the longest wait.
TEST(ProfileStoreWriteBehind, EveryChangeIsSavedWithinASecondWhateverTheGapBetweenTicks) {
    using us = std::chrono::microseconds;
    for (const int gapMs : {1, 16, 45, 100}) {
        SCOPED_TRACE(gapMs);
        FakeClock clock;
        ProfileStore store(std::make_unique<InMemoryProfileBackend>(), clock.source());
        const us gap = std::chrono::milliseconds(gapMs);
        std::optional<us> oldestUnsaved;
        us lastSave{0}, longestWait{0}, shortestTickSpacing = std::chrono::hours(1);
        int value = 0;
        std::uint64_t saves = 0;
        auto change = [&](us at) {
            clock.now = ProfileStore::Clock::time_point(at);
            store.setInt("n", ++value);
            // Only the first change since the last save sets the time, because that one has waited
            // longest when the save comes.
            if (!oldestUnsaved) oldestUnsaved = at;
        };
        auto saved = [&](us at) {
            if (store.writes() == saves) return false;
            saves = store.writes();
            // Each call follows a change, so a save always finds oldestUnsaved filled in.
            longestWait = std::max(longestWait, at - *oldestUnsaved);
            oldestUnsaved.reset();
            lastSave = at;
            return true;
        };
        for (us at = gap; at < std::chrono::seconds(20); at += gap) {
            // True for the first tick at or after each multiple of 2.5 s. With a 16 ms gap, 2496
            // leaves a remainder of 2496 and is passed over, while 2512 leaves 12, so the forced
            // save falls a tenth of a gap earlier, at 2510.4 ms. Such fractions are why the times
            // are kept in microseconds.
            if (at % std::chrono::milliseconds(2500) < gap) {
                change(at - gap / 10);
                store.flush();
                saved(at - gap / 10);
            }
            change(at);
            // Read after any forced save, so the spacing measured below runs from the latest save
            // of either sort up to a save made by tick.
            const us previousSave = lastSave;
            store.tick();
            if (saved(at)) shortestTickSpacing = std::min(shortestTickSpacing, at - previousSave);
        }
        EXPECT_LE(longestWait, std::chrono::seconds(1));
        // Saving has to come slightly early at times. With a 16 ms gap, the forced save at 2510.4
        // ms is followed by a change at 2512 ms. The tick at 3504 ms is only 993.6 ms after that
        // save, but waiting for the next, at 3520 ms, would keep the change unsaved for 1008 ms.
        // This bound limits how early a save may be.
        EXPECT_GE(shortestTickSpacing, std::chrono::milliseconds(900));
    }
}

// Fails on demand; remembers the keys of every transaction it stored.
class FlakyBackend final : public ProfileBackend {
public:
    std::vector<ProfileEntry> load() override { return {}; }
    // Answers an error text on failure and nullopt on success. A failed call records nothing, so
    // transactions lists only what was stored.
    std::optional<std::string> write(std::span<const ProfileChange> changes) override {
        if (failing) return "disk full";
        std::vector<std::string>& keys = transactions.emplace_back();
        for (const ProfileChange& change : changes) keys.emplace_back(change.key);
        // Sorted so that the test does not depend on the order in which the store hands over its
        // changes.
        std::sort(keys.begin(), keys.end());
        return std::nullopt;
    }

    bool failing = false;
    std::vector<std::vector<std::string>> transactions;
};

TEST(ProfileStoreWriteBehind, FailedWritesKeepValuesAndLogOncePerStreak) {
    FakeClock clock;
    auto owned = std::make_unique<FlakyBackend>();
    // Taken before the move: moving the unique_ptr hands over ownership but leaves the object
    // where it is, so the reference is good for as long as the store lives.
    FlakyBackend& backend = *owned;
    ProfileStore store(std::move(owned), clock.source());
    const std::uint64_t mark = processLog().lastNumber();

    backend.failing = true;
    store.setInt("a", 1);
    store.setInt("b", 2);
    store.flush();
    store.flush();
    // Far enough ahead for the tick to try again. With the two flushes that makes three failed
    // attempts, which together must log a single line.
    clock.now += 5s;
    store.tick();
    EXPECT_EQ(store.writes(), 0u);
    EXPECT_EQ(store.getInt("a"), 1);
    EXPECT_EQ(linesContaining(logSince(mark), "disk full"), 1);

    backend.failing = false;
    store.setInt("c", 3);
    store.tick();  // the failed tick was just now: retried a second later
    EXPECT_EQ(store.writes(), 0u);
    clock.now += 1s;
    store.tick();
    EXPECT_EQ(store.writes(), 1u);
    ASSERT_EQ(backend.transactions.size(), 1u);
    // The changes from the failed attempts were kept and go out with the later one in a single
    // transaction.
    EXPECT_EQ(backend.transactions[0], (std::vector<std::string>{"a", "b", "c"}));

    backend.failing = true;
    store.setInt("a", 4);
    store.flush();
    // The successful write ended the first streak, so this failure is logged anew and the total
    // since the mark becomes 2.
    EXPECT_EQ(linesContaining(logSince(mark), "disk full"), 2);
}

// ---- the file ----

TEST_F(ProfileFileTest, ValuesSurviveARestartBitForBit) {
    // Keys that would break SQL built by pasting strings together, or code that stops at a NUL.
    // The explicit length of 6 keeps the NUL and the two letters after it, which the constructor
    // taking only a pointer would drop.
    const std::string keys[] = {"volume", "", "it's", "'); DROP TABLE prefs; --", "ключ", std::string("nul\0in", 6),
                                std::string(1000, 'k')};
    const int ints[] = {0, -1, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), 42};
    // Values for which == proves too little: -0.0f equals 0.0f and NaN equals nothing, so the
    // check after reopening compares the 32 bits instead.
    const float floats[] = {-0.0f, 1e-40f, std::numeric_limits<float>::infinity(),
                            std::numeric_limits<float>::quiet_NaN(), 3.25f};
    static_assert(std::size(ints) == std::size(floats));
    // The suffix keeps the entries apart: the first int goes under volume#i0 and the first float
    // under volume#f0, while the bare key volume is set separately.
    auto intKey = [&](std::size_t i) { return keys[i % std::size(keys)] + "#i" + std::to_string(i); };
    auto floatKey = [&](std::size_t i) { return keys[i % std::size(keys)] + "#f" + std::to_string(i); };
    {
        auto store = ProfileStore::openFile(file());
        for (std::size_t i = 0; i < std::size(ints); ++i) store->setInt(intKey(i), ints[i]);
        for (std::size_t i = 0; i < std::size(floats); ++i) store->setFloat(floatKey(i), floats[i]);
        for (const std::string& key : keys) store->setInt(key, 7);
        store->flush();
        // Five ints, five floats and seven bare keys, 17 entries in all, are saved as one write.
        EXPECT_EQ(store->writes(), 1u);
        // Also changes the kind of a key already saved as the int 7, so the reopened file must
        // have replaced the old entry.
        store->setFloat("volume", 0.5f);  // closing saves what is left
    }
    ASSERT_TRUE(fs::exists(file()));
    auto store = ProfileStore::openFile(file());
    for (std::size_t i = 0; i < std::size(ints); ++i) EXPECT_EQ(store->getInt(intKey(i), 99), ints[i]) << i;
    for (std::size_t i = 0; i < std::size(floats); ++i)
        EXPECT_EQ(std::bit_cast<std::uint32_t>(store->getFloat(floatKey(i), 99.0f)),
                  std::bit_cast<std::uint32_t>(floats[i]))
            << i;
    for (const std::string& key : keys) EXPECT_TRUE(store->hasKey(key)) << key;
    EXPECT_EQ(store->getFloat("volume", 0.0f), 0.5f);
    EXPECT_EQ(store->getInt("it's"), 7);
    EXPECT_TRUE(damagedCopies(file()).empty());
}

TEST_F(ProfileFileTest, RemovedFileIsRecreatedWithEveryValue) {
    auto store = ProfileStore::openFile(file());
    store->setInt("a", 1);
    store->setFloat("b", 2.5f);
    store->flush();
    const std::uint64_t mark = processLog().lastNumber();

    // Deletes the folder while the store still has the file open, so the next flush has to notice
    // that its file is gone.
    fs::remove_all(file().parent_path());
    store->setInt("c", 3);
    store->flush();
    EXPECT_EQ(store->writes(), 1u);
    EXPECT_EQ(linesContaining(logSince(mark), "could not save"), 1);
    // The failed flush kept its change, and this one has to write more than that: a and b have not
    // changed since the first save, yet the reopened file must hold them too.
    store->flush();
    EXPECT_EQ(store->writes(), 2u);

    // Closes the store first, so that the values checked next come from the file and not from its
    // memory.
    store.reset();
    auto reopened = ProfileStore::openFile(file());
    EXPECT_EQ(reopened->getInt("a"), 1);
    EXPECT_EQ(reopened->getFloat("b", 0.0f), 2.5f);
    EXPECT_EQ(reopened->getInt("c"), 3);
}

TEST_F(ProfileFileTest, UnopenableFileIsReportedAndLeftAlone) {
    const fs::path notAFolder = dir_ / "profiles";
    // A regular file stands where the profile's folder should be, so the folder can be neither
    // made nor entered. The store must then work from memory and leave that file as it is.
    writeBytes(notAFolder, "someone else's file");
    const std::uint64_t mark = processLog().lastNumber();
    auto store = ProfileStore::openFile(notAFolder / "prefs.db");
    store->setInt("a", 1);
    store->flush();
    EXPECT_EQ(store->getInt("a"), 1);
    EXPECT_EQ(store->writes(), 0u);
    EXPECT_EQ(linesContaining(logSince(mark), "cannot use"), 1);
    EXPECT_EQ(linesContaining(logSince(mark), "could not save"), 1);
    EXPECT_EQ(readBytes(notAFolder), "someone else's file");
}

std::string randomBytes(unsigned seed, std::size_t count) {
    // The standard fixes the output of mt19937, so a seed gives the same bytes on each run and a
    // failure can be repeated.
    std::mt19937 random(seed);
    std::string bytes(count, '\0');
    for (char& byte : bytes) byte = static_cast<char>(random());
    return bytes;
}

void writeProfileOfManyPages(const fs::path& file) {
    auto store = ProfileStore::openFile(file);
    // The damage test looks for this key after reopening: finding it would mean that old data was
    // taken over from a damaged file.
    store->setInt("volume", 3);
    // Enough entries to spread over many pages, so that cutting or overwriting part of the file
    // hits stored data. They are saved when the store is destroyed at the end of the function.
    for (int i = 0; i < 400; ++i) store->setInt("a-fairly-long-key-" + std::to_string(i), i);
}

TEST_F(ProfileFileTest, DamagedFileIsMovedAsideAndAFreshProfileStarts) {
    struct Damage {
        const char* name;
        std::function<void(const fs::path&)> make;
    };
    const Damage damages[] = {
        {"random-bytes", [](const fs::path& f) { writeBytes(f, randomBytes(1, 8192)); }},
        {"text", [](const fs::path& f) { writeBytes(f, "volume=3\nmusic=on\n"); }},
        {"truncated",
         [](const fs::path& f) {
             writeProfileOfManyPages(f);
             fs::resize_file(f, fs::file_size(f) / 2);
         }},
        {"page-overwritten",
         [](const fs::path& f) {
             // The first 4096 bytes, with the SQLite header, stay intact, so the damage shows only
             // further in. Opening with both in and out keeps the rest of the file, where out
             // alone would empty it.
             writeProfileOfManyPages(f);
             std::fstream(f, std::ios::binary | std::ios::in | std::ios::out).seekp(4096) << randomBytes(3, 4096);
         }},
        {"unknown-schema-format",
         [](const fs::path& f) {
             writeProfileOfManyPages(f);
             // Bytes 44 to 47 of an SQLite header hold the schema format number, high byte first.
             // SQLite knows formats 1 to 4, so 9 is refused. The length is given because the text
             // starts with NUL bytes.
             std::fstream(f, std::ios::binary | std::ios::in | std::ios::out).seekp(44).write("\0\0\0\x09", 4);
         }},
        {"keys-out-of-order",
         [](const fs::path& f) {
             {
                 auto store = ProfileStore::openFile(f);
                 store->setInt("aaaa-key", 1);
                 store->setInt("zzzz-key", 2);
             }
             std::string bytes = readBytes(f);
             // Both places are found before either is changed: after the first replacement, a
             // search for zzzz-key could hit the altered entry.
             const std::size_t first = bytes.find("aaaa-key"), second = bytes.find("zzzz-key");
             ASSERT_NE(first, std::string::npos);
             ASSERT_NE(second, std::string::npos);
             // Swapping prefixes of equal length keeps each entry and the file's layout whole and
             // breaks only the sorted order of the keys, which a lookup relies on.
             bytes.replace(first, 4, "zzzz");
             bytes.replace(second, 4, "aaaa");
             writeBytes(f, bytes);
         }},
        {"foreign-sqlite",
         [](const fs::path& f) {
             runSql(f, "CREATE TABLE scores(name TEXT, points INTEGER); INSERT INTO scores VALUES('ann', 10)");
         }},
        {"foreign-sqlite-same-table",
         [](const fs::path& f) {
             // The table has the expected name and even a volume row, but the file lacks the
             // store's application ID, so its contents must not be read as a profile.
             runSql(f, "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind INTEGER, value INTEGER);"
                       "INSERT INTO prefs VALUES('volume', 0, 3)");
         }},
        {"our-marker-table-without-key",
         [](const fs::path& f) {
             // The markers are right this time, but the table has no primary key, so matching
             // markers alone must not be enough.
             runSql(f, "PRAGMA application_id = " + std::to_string(SqliteProfileBackend::applicationId) +
                           "; PRAGMA user_version = " + std::to_string(SqliteProfileBackend::schemaVersion) +
                           "; CREATE TABLE prefs(key, kind, value); INSERT INTO prefs VALUES('volume', 0, 3)");
         }},
        {"our-table-with-a-trigger",
         [](const fs::path& f) {
             // Table and markers both look right, but the trigger empties the table after each
             // insert, so a store that accepted this file would lose what it saves.
             runSql(f, "PRAGMA application_id = " + std::to_string(SqliteProfileBackend::applicationId) +
                           "; PRAGMA user_version = " + std::to_string(SqliteProfileBackend::schemaVersion) +
                           "; CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL,"
                           " value INTEGER NOT NULL) WITHOUT ROWID; INSERT INTO prefs VALUES('volume', 0, 3);"
                           " CREATE TRIGGER undo AFTER INSERT ON prefs BEGIN DELETE FROM prefs; END");
         }},
        {"our-marker-no-table",
         [](const fs::path& f) {
             runSql(f, "PRAGMA application_id = " + std::to_string(SqliteProfileBackend::applicationId) +
                           "; PRAGMA user_version = " + std::to_string(SqliteProfileBackend::schemaVersion));
         }},
    };
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.name);
        // Each kind of damage gets a folder of its own, so the copies counted below belong to this
        // case alone.
        const fs::path damaged = file(damage.name);
        damage.make(damaged);
        const std::string bytes = readBytes(damaged);
        // Taken after the damage is made, since some cases open a store of their own to build the
        // file and its log lines must not count here.
        const std::uint64_t mark = processLog().lastNumber();
        {
            auto store = ProfileStore::openFile(damaged);
            EXPECT_FALSE(store->hasKey("volume"));
            store->setInt("fresh", 1);
        }
        const std::vector<fs::path> copies = damagedCopies(damaged);
        ASSERT_EQ(copies.size(), 1u);
        // Compared inside EXPECT_TRUE so that a failure does not print thousands of raw bytes.
        EXPECT_TRUE(readBytes(copies[0]) == bytes);
        const std::vector<std::string> lines = logSince(mark);
        EXPECT_EQ(lines.size(), 1u);
        EXPECT_EQ(linesContaining(lines, "damaged"), 1);
        EXPECT_EQ(linesContaining(lines, copies[0].string()), 1);

        EXPECT_EQ(ProfileStore::openFile(damaged)->getInt("fresh"), 1);
        // The fresh file must be accepted on reopening: a second copy would mean that the store
        // had rejected its own work.
        EXPECT_EQ(damagedCopies(damaged).size(), 1u);
    }
}

TEST_F(ProfileFileTest, SecondDamageKeepsTheFirstCopyAndItsCompanions) {
    const std::string first = randomBytes(1, 4096), second = randomBytes(2, 4096);
    const std::string wal = randomBytes(3, 512), shm = randomBytes(4, 512);
    writeBytes(file(), first);
    writeBytes(withSuffix(file(), "-wal"), wal);
    writeBytes(withSuffix(file(), "-shm"), shm);
    // The temporary store is destroyed at the end of this statement, so it has saved and closed
    // the file before the next line overwrites it.
    ProfileStore::openFile(file())->setInt("lost-again", 1);
    writeBytes(file(), second);
    ProfileStore::openFile(file());

    const std::vector<fs::path> copies = damagedCopies(file());
    ASSERT_EQ(copies.size(), 2u);
    EXPECT_TRUE(readBytes(copies[0]) == first);
    // The companions must follow the database under the copy's new name, each keeping its suffix.
    EXPECT_TRUE(readBytes(withSuffix(copies[0], "-wal")) == wal);
    EXPECT_TRUE(readBytes(withSuffix(copies[0], "-shm")) == shm);
    EXPECT_TRUE(readBytes(copies[1]) == second);
}

// ---- a crash ----

struct CounterReport {
    std::int32_t value;
    std::int32_t written;  // 1 once the value is in a committed transaction
};

constexpr auto counterPeriod = 10ms;
// Dividing one duration by another gives a plain count: an interval of one second and a period of
// 10 ms make 100 sets.
constexpr int setsPerWriteInterval = ProfileStore::writeInterval / counterPeriod;

// Runs in the forked child until killed; never returns into the test runner.
[[noreturn]] void countUntilKilled(const fs::path& file, int out) {
    auto store = ProfileStore::openFile(file);
    auto report = [out](CounterReport r) {
        // A report is far smaller than the size up to which a pipe write is atomic, so it goes in
        // whole or not at all.
        if (::write(out, &r, sizeof r) != sizeof r) _exit(2);
    };
    // Limits the child's life in case the parent never gets to kill it.
    const auto giveUp = std::chrono::steady_clock::now() + 60s;
    for (std::int32_t counter = 1; std::chrono::steady_clock::now() < giveUp; ++counter) {
        store->setInt("counter", counter);
        // Sent before the tick that could save the value, so the file never holds a number the
        // parent has not been told of. A kill between setInt and this line loses a value that was
        // not saved either.
        report({counter, 0});
        const std::uint64_t before = store->writes();
        store->tick();
        // Sent only after the write is done, so a kill in between leaves the file one save ahead
        // of the reports, but never behind them.
        if (store->writes() != before) report({counter, 1});
        std::this_thread::sleep_for(counterPeriod);
    }
    _exit(1);
}

struct CounterTally {
    std::int32_t lastSet = 0;
    std::int32_t lastWritten = 0;
    int writes = 0;
    std::string pending;

    void take(const char* data, std::size_t size) {
        // A read may end in the middle of a report. From 12 bytes, one 8-byte report is taken and
        // the other 4 wait here for the next read.
        pending.append(data, size);
        std::size_t used = 0;
        for (; pending.size() - used >= sizeof(CounterReport); used += sizeof(CounterReport)) {
            CounterReport r{};
            std::memcpy(&r, pending.data() + used, sizeof r);
            (r.written ? lastWritten : lastSet) = r.value;
            writes += r.written;
        }
        pending.erase(0, used);
    }
    // False at end of stream.
    bool readFrom(int fd, int timeoutMs) {
        pollfd ready{fd, POLLIN, 0};
        // A timeout or a failed poll counts as still open, so the caller's loop decides when to
        // stop.
        if (poll(&ready, 1, timeoutMs) <= 0) return true;
        char buffer[4096];
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got > 0) take(buffer, static_cast<std::size_t>(got));
        return got > 0;
    }
};

TEST_F(ProfileFileTest, KilledWhileCountingLosesAtMostTheLastSecond) {
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(pipeEnds[0]);
        countUntilKilled(file(), pipeEnds[1]);
    }
    // While the parent held its own write end open, the pipe would never reach end of stream and
    // the draining loop after the kill would not finish.
    close(pipeEnds[1]);

    CounterTally tally;
    const auto start = std::chrono::steady_clock::now();
    auto elapsed = [&] { return std::chrono::steady_clock::now() - start; };
    // Wait for ~2.5 s and at least two writes, however slow the machine.
    while ((elapsed() < 2500ms || tally.writes < 2) && elapsed() < 30s && tally.readFrom(pipeEnds[0], 20)) {
    }
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Reports sent before the kill can still be in the pipe, so it is read to its end before the
    // figures are compared.
    while (tally.readFrom(pipeEnds[0], 1000)) {
    }
    close(pipeEnds[0]);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child ended early, status " << status;
    ASSERT_GE(tally.writes, 2);

    const std::uint64_t mark = processLog().lastNumber();
    auto store = ProfileStore::openFile(file());
    const int saved = store->getInt("counter", -1);
    // Opening after a kill is an ordinary start: it must log nothing and move no file aside.
    EXPECT_TRUE(logSince(mark).empty());
    EXPECT_TRUE(damagedCopies(file()).empty());
    EXPECT_GE(saved, tally.lastWritten);
    EXPECT_LE(saved, tally.lastSet);
    // The sleep lasts at least 10 ms, so no more than 100 sets fit into a one-second interval, and
    // the extra one allows for a set at its edge. If 200 was saved last, the child may have
    // reported up to 301 when it died.
    EXPECT_LE(tally.lastSet - saved, setsPerWriteInterval + 1);
}

}  // namespace
}  // namespace hp
