#include "platform/sqlite_profile_backend.h"

#include <fcntl.h>

#include <array>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <string_view>
#include <system_error>
#include <utility>

#include "platform/log.h"

namespace hp {
namespace {

namespace fs = std::filesystem;
using Database = SqliteProfileBackend::Database;
using Statement = SqliteProfileBackend::Statement;

constexpr int busyTimeoutMs = 100;
constexpr int maxDamagedCopies = 1000;
constexpr std::array<std::string_view, 3> companionSuffixes{"-wal", "-shm", "-journal"};

struct Problem {
    std::string why;
    bool damaged = false;
    int code = SQLITE_OK;
};

struct Opened {
    Database db{nullptr, sqlite3_close_v2};
    Statement upsert{nullptr, sqlite3_finalize};
    std::optional<Problem> problem;
};

struct Moved {
    fs::path to;
    std::string error;  // empty when moved
};

bool isDamage(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

Problem sqliteProblem(sqlite3* db, int rc) { return {sqlite3_errmsg(db), isDamage(rc), rc}; }

// A plain error while reading a file that passed the header check is a format
// SQLite cannot read (a mangled header, a future version): as damaged as garbage.
std::optional<Problem> unreadableIsDamage(std::optional<Problem> problem) {
    if (problem && (problem->code & 0xff) == SQLITE_ERROR) problem->damaged = true;
    return problem;
}

std::optional<Problem> exec(sqlite3* db, const std::string& sql) {
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) return std::nullopt;
    return sqliteProblem(db, rc);
}

Statement prepare(sqlite3* db, const char* sql, int& rc) {
    sqlite3_stmt* raw = nullptr;
    rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    return Statement(raw, sqlite3_finalize);
}

// Runs a query and hands its first row to read.
template <class Read>
std::optional<Problem> queryRow(sqlite3* db, const char* sql, Read read) {
    int rc = SQLITE_OK;
    Statement statement = prepare(db, sql, rc);
    if (rc == SQLITE_OK) rc = sqlite3_step(statement.get());
    if (rc != SQLITE_ROW) return sqliteProblem(db, rc);
    read(statement.get());
    return std::nullopt;
}

std::string columnText(sqlite3_stmt* row, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(row, column))) : std::string();
}

// value is the int itself or a float's raw bits: SQLite would turn a NaN REAL into NULL.
constexpr std::string_view prefsTable =
    "prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value INTEGER NOT NULL) WITHOUT ROWID";

std::optional<Problem> createSchema(sqlite3* db) {
    const std::string sql =
        "BEGIN IMMEDIATE;"
        "CREATE TABLE IF NOT EXISTS " + std::string(prefsTable) + ";"
        "PRAGMA application_id = " + std::to_string(SqliteProfileBackend::applicationId) + ";"
        "PRAGMA user_version = " + std::to_string(SqliteProfileBackend::schemaVersion) + ";"
        "COMMIT;";
    std::optional<Problem> problem = exec(db, sql);
    if (problem) exec(db, "ROLLBACK");
    return problem;
}

// Our table and nothing else: a table without its key would keep a second row
// per key and a trigger could undo writes, so later loads would lose changes.
std::optional<Problem> checkSchema(sqlite3* db) {
    const std::string sql = "SELECT count(*) = 1 AND sum(type = 'table' AND name = 'prefs' AND sql = 'CREATE TABLE " +
                            std::string(prefsTable) + "') = 1 FROM sqlite_schema";
    bool ours = false;
    if (auto problem = queryRow(db, sql.c_str(), [&](sqlite3_stmt* row) { ours = sqlite3_column_int(row, 0) == 1; }))
        return problem;
    if (!ours) return Problem{"not the tables of a Hidepoint profile", true};
    return std::nullopt;
}

// Read-only checks first, so a damaged file is moved aside exactly as found.
// The full check, not the quick one: keys out of order would let a write add
// a second row for a key instead of replacing it.
std::optional<Problem> verifyProfile(sqlite3* db) {
    std::string check;
    if (auto problem = unreadableIsDamage(
            queryRow(db, "PRAGMA integrity_check", [&](sqlite3_stmt* row) { check = columnText(row, 0); })))
        return problem;
    if (check != "ok") return Problem{"integrity check: " + check, true};
    std::int64_t id = 0, version = 0, tables = 0;
    auto readMarkers = [&](sqlite3_stmt* row) {
        id = sqlite3_column_int64(row, 0);
        version = sqlite3_column_int64(row, 1);
        tables = sqlite3_column_int64(row, 2);
    };
    if (auto problem = queryRow(db,
                                "SELECT (SELECT application_id FROM pragma_application_id),"
                                " (SELECT user_version FROM pragma_user_version), (SELECT count(*) FROM sqlite_schema)",
                                readMarkers))
        return problem;
    if (id == 0 && version == 0 && tables == 0) return createSchema(db);
    if (id != SqliteProfileBackend::applicationId) return Problem{"not a Hidepoint profile", true};
    if (version != SqliteProfileBackend::schemaVersion)
        return Problem{"unknown profile version " + std::to_string(version), true};
    return checkSchema(db);
}

std::optional<Problem> configure(sqlite3* db) {
    if (auto problem = exec(db, "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL")) return problem;
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return std::nullopt;
}

// SQLite touches a file's -wal and -shm before it notices the file itself is
// not a database; anything without the magic header never reaches it.
std::optional<Problem> checkHeader(const fs::path& file) {
    constexpr std::string_view magic("SQLite format 3\0", 16);
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    char start[magic.size()] = {};
    in.read(start, magic.size());
    const auto got = static_cast<std::size_t>(in.gcount());
    if (got == 0 || std::string_view(start, got) == magic) return std::nullopt;
    return Problem{"not an SQLite database", true};
}

Opened openProfile(const fs::path& file) {
    Opened opened;
    opened.problem = checkHeader(file);
    if (opened.problem) return opened;
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    opened.db.reset(raw);
    if (rc != SQLITE_OK) {
        opened.problem = Problem{raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc), isDamage(rc)};
        return opened;
    }
    sqlite3_extended_result_codes(raw, 1);
    sqlite3_busy_timeout(raw, busyTimeoutMs);
    // Closing must not checkpoint a foreign WAL into a file we are about to move aside.
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    opened.problem = verifyProfile(raw);
    if (opened.problem) return opened;
    int prepared = SQLITE_OK;
    opened.upsert = prepare(raw, "INSERT OR REPLACE INTO prefs(key, kind, value) VALUES(?1, ?2, ?3)", prepared);
    // Our marker but no usable table: as damaged as any other file.
    if (prepared != SQLITE_OK) opened.problem = Problem{sqlite3_errmsg(raw), true};
    if (!opened.problem) opened.problem = configure(raw);
    return opened;
}

std::string timestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

fs::path withSuffix(fs::path path, std::string_view suffix) {
    path += suffix;
    return path;
}

bool nameTaken(const fs::path& path) {
    std::error_code ignored;
    if (fs::exists(fs::symlink_status(path, ignored))) return true;
    for (std::string_view suffix : companionSuffixes)
        if (fs::exists(fs::symlink_status(withSuffix(path, suffix), ignored))) return true;
    return false;
}

// Never replaces an existing file, even one that appears after the name was chosen.
int renameNoReplace(const fs::path& from, const fs::path& to) {
    return ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0 ? 0 : errno;
}

std::string errorText(int error) { return std::generic_category().message(error); }

Moved moveCompanions(const fs::path& file, const fs::path& aside) {
    for (std::string_view suffix : companionSuffixes) {
        const fs::path from = withSuffix(file, suffix);
        std::error_code ignored;
        if (!fs::exists(fs::symlink_status(from, ignored))) continue;
        if (int error = renameNoReplace(from, withSuffix(aside, suffix)))
            return {{}, "moved it to " + aside.string() + " but not its " + std::string(suffix) + ": " + errorText(error)};
    }
    return {aside, {}};
}

// prefs.db -> prefs.db.damaged-YYYYMMDD-HHMMSS, then -1, -2 ... for more in the same second.
Moved moveAside(const fs::path& file) {
    const std::string base = file.string() + ".damaged-" + timestamp();
    for (int n = 0; n < maxDamagedCopies; ++n) {
        const fs::path aside = n == 0 ? base : base + "-" + std::to_string(n);
        if (nameTaken(aside)) continue;
        const int error = renameNoReplace(file, aside);
        if (error == 0) return moveCompanions(file, aside);
        if (error != EEXIST) return {{}, errorText(error)};
    }
    return {{}, "no free name for a copy"};
}

std::int64_t storedNumber(ProfileValue value) {
    return value.kind == ProfileValue::Kind::Int ? std::int64_t{value.asInt()} : std::int64_t{value.bits};
}

std::optional<ProfileValue> readValue(sqlite3_stmt* row) {
    if (sqlite3_column_type(row, 1) != SQLITE_INTEGER || sqlite3_column_type(row, 2) != SQLITE_INTEGER)
        return std::nullopt;
    const std::int64_t kind = sqlite3_column_int64(row, 1);
    const std::int64_t number = sqlite3_column_int64(row, 2);
    if (kind == std::int64_t(ProfileValue::Kind::Int) && std::in_range<std::int32_t>(number))
        return ProfileValue::ofInt(static_cast<std::int32_t>(number));
    if (kind == std::int64_t(ProfileValue::Kind::Float) && std::in_range<std::uint32_t>(number))
        return ProfileValue{ProfileValue::Kind::Float, static_cast<std::uint32_t>(number)};
    return std::nullopt;
}

// A file URI for the path, with the characters a URI reserves escaped.
std::string fileUri(const fs::path& file, std::string_view query) {
    std::string uri = "file:";
    for (unsigned char ch : file.string()) {
        if (std::isalnum(ch) || std::string_view("/-_.~").find(static_cast<char>(ch)) != std::string_view::npos) {
            uri += static_cast<char>(ch);
        } else {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", ch);
            uri += escaped;
        }
    }
    return uri + "?" + std::string(query);
}

// When the folder or the file cannot be written, the profile can still be read:
// as it stands, or, if SQLite cannot even make its shared-memory file, as a
// frozen file (then a write-ahead log left by a crash is not seen).
Database openReadOnly(const fs::path& file) {
    for (std::string_view query : {"mode=ro", "immutable=1"}) {
        sqlite3* raw = nullptr;
        sqlite3_open_v2(fileUri(file, query).c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
        Database db(raw, sqlite3_close_v2);
        std::int64_t id = 0;
        const auto problem = queryRow(db.get(), "SELECT application_id FROM pragma_application_id",
                                      [&](sqlite3_stmt* row) { id = sqlite3_column_int64(row, 0); });
        if (!problem && id == SqliteProfileBackend::applicationId) return db;
    }
    return Database(nullptr, sqlite3_close_v2);
}

std::string rollback(sqlite3* db) {
    std::string why = sqlite3_errmsg(db);
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return why;
}

}  // namespace

SqliteProfileBackend::SqliteProfileBackend(std::filesystem::path file) : file_(std::move(file)) {}

std::vector<ProfileEntry> SqliteProfileBackend::load() {
    std::optional<std::string> error = connect();
    if (!error) return readEntries(db_.get());
    if (!blocked_) {
        if (Database view = openReadOnly(file_)) {
            Debug::log("profile: cannot write " + file_.string() + " (" + *error +
                       "); playing with the saved profile, changes cannot be saved");
            return readEntries(view.get());
        }
    }
    Debug::log("profile: cannot use " + file_.string() + " (" + *error + "); starting with defaults");
    return {};
}

std::vector<ProfileEntry> SqliteProfileBackend::readEntries(sqlite3* db) const {
    std::vector<ProfileEntry> entries;
    int rc = SQLITE_OK;
    Statement select = prepare(db, "SELECT key, kind, value FROM prefs", rc);
    int skipped = 0;
    while (select && (rc = sqlite3_step(select.get())) == SQLITE_ROW) {
        if (std::optional<ProfileValue> value = readValue(select.get()))
            entries.push_back({columnText(select.get(), 0), *value});
        else
            ++skipped;
    }
    if (rc != SQLITE_DONE)
        Debug::log("profile: reading " + file_.string() + " stopped early (" + sqlite3_errmsg(db) + ")");
    if (skipped > 0)
        Debug::log("profile: " + file_.string() + ": ignored " + std::to_string(skipped) + " unreadable entries");
    return entries;
}

std::optional<std::string> SqliteProfileBackend::write(std::span<const ProfileChange> changes) {
    if (!db_)
        if (std::optional<std::string> error = connect()) return error;
    std::optional<std::string> error = writeTransaction(changes);
    // Start over on the next try: the file may be gone or replaced.
    if (error) disconnect();
    return error;
}

std::optional<std::string> SqliteProfileBackend::connect() {
    if (blocked_) return blocked_;
    std::error_code ignored;
    // A folder that cannot be made shows up as the open's own error.
    if (file_.has_parent_path()) fs::create_directories(file_.parent_path(), ignored);
    Opened opened = openProfile(file_);
    if (opened.problem && opened.problem->damaged) {
        const std::string why = opened.problem->why;
        opened = Opened{};
        if (std::optional<std::string> error = recoverDamaged(why)) return error;
        opened = openProfile(file_);
    }
    if (opened.problem) return opened.problem->why;
    db_ = std::move(opened.db);
    upsert_ = std::move(opened.upsert);
    return std::nullopt;
}

std::optional<std::string> SqliteProfileBackend::recoverDamaged(const std::string& why) {
    const Moved moved = moveAside(file_);
    if (!moved.error.empty()) {
        blocked_ = "damaged (" + why + ") and could not be moved aside: " + moved.error + "; left untouched";
        return blocked_;
    }
    Debug::log("profile: " + file_.string() + " is damaged (" + why + "); moved it to " + moved.to.string() +
               " and started a fresh profile");
    return std::nullopt;
}

std::optional<std::string> SqliteProfileBackend::writeTransaction(std::span<const ProfileChange> changes) {
    sqlite3* db = db_.get();
    // In WAL mode SQLite keeps writing to a deleted file without complaint.
    int moved = 0;
    if (sqlite3_file_control(db, "main", SQLITE_FCNTL_HAS_MOVED, &moved) == SQLITE_OK && moved)
        return "the file was moved or removed";
    if (sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) return sqlite3_errmsg(db);
    sqlite3_stmt* upsert = upsert_.get();
    for (const ProfileChange& change : changes) {
        sqlite3_bind_text64(upsert, 1, change.key.data(), change.key.size(), SQLITE_STATIC, SQLITE_UTF8);
        sqlite3_bind_int(upsert, 2, static_cast<int>(change.value.kind));
        sqlite3_bind_int64(upsert, 3, storedNumber(change.value));
        const int rc = sqlite3_step(upsert);
        sqlite3_reset(upsert);
        if (rc != SQLITE_DONE) return rollback(db);
    }
    if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) return rollback(db);
    return std::nullopt;
}

void SqliteProfileBackend::disconnect() {
    upsert_.reset();
    db_.reset();
}

}  // namespace hp
