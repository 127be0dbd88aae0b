#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include <sqlite3.h>

#include "platform/profile_backend.h"

namespace hp {

// The profile in an SQLite file (WAL). A file that is not a readable profile
// of ours is moved aside next to it and a fresh one started in its place.
class SqliteProfileBackend final : public ProfileBackend {
public:
    static constexpr std::int32_t applicationId = 0x48445054;  // "HDPT"
    static constexpr std::int32_t schemaVersion = 1;
    using Database = std::unique_ptr<sqlite3, int (*)(sqlite3*)>;
    using Statement = std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)>;

    explicit SqliteProfileBackend(std::filesystem::path file);

    std::vector<ProfileEntry> load() override;
    std::optional<std::string> write(std::span<const ProfileChange> changes) override;

private:
    std::optional<std::string> connect();
    std::vector<ProfileEntry> readEntries(sqlite3* db) const;
    std::optional<std::string> recoverDamaged(const std::string& why);
    std::optional<std::string> writeTransaction(std::span<const ProfileChange> changes);
    void disconnect();

    std::filesystem::path file_;
    Database db_{nullptr, sqlite3_close_v2};
    Statement upsert_{nullptr, sqlite3_finalize};
    // Set when a damaged file could not be moved aside: it must not be touched again.
    std::optional<std::string> blocked_;
};

}  // namespace hp
