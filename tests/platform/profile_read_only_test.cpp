/*
 * Saves a small profile, takes write permission from its file and folder, then has a forked child
 * reopen it and check the loaded values, both log messages and the changed value kept in memory.
 * The child answers with an exit code, 10 to 14 by the step that failed, because test failures
 * recorded there would not reach the parent's runner. The parent then restores the permissions,
 * checks that the file still holds 900 and removes the folder.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>

#include "platform/log.h"
#include "platform/profile_store.h"

namespace hp {
namespace {

namespace fs = std::filesystem;

bool logHas(std::uint64_t mark, const std::string& text) {
    for (const Log::Line& line : processLog().since(mark))
        if (line.text.find(text) != std::string::npos) return true;
    return false;
}

// What a player whose data folder turned read-only sees, checked in a child
// process that has dropped root, for whom no permission would hold.
int playOnReadOnlyProfile(const fs::path& file) {
    // The group is changed first, since setgid would be refused once the user is no longer root.
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) return 10;
    const std::uint64_t mark = processLog().lastNumber();
    auto store = ProfileStore::openFile(file);
    if (store->getInt("cash") != 900 || store->getFloat("volume", 0) != 0.25f) return 11;
    if (!logHas(mark, "changes cannot be saved")) return 12;
    store->setInt("cash", 901);
    store->flush();
    if (!logHas(mark, "could not save settings")) return 13;
    return store->getInt("cash") == 901 ? 0 : 14;
}

TEST(ProfileReadOnly, AnUnwritableDataDirKeepsTheSavedProfileAndSaysChangesCannotBeSaved) {
    const fs::path dir = fs::temp_directory_path() / ("hp-readonly-" + std::to_string(std::random_device{}()));
    const fs::path file = dir / "profile.db";
    {
        auto store = ProfileStore::openFile(file);
        store->setInt("cash", 900);
        store->setFloat("volume", 0.25f);
    }
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                             fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    const pid_t child = ::fork();
    // _exit skips the exit handlers and buffered output that the child inherited from the test
    // runner.
    if (child == 0) ::_exit(playOnReadOnlyProfile(file));
    int status = 0;
    ::waitpid(child, &status, 0);
    // remove_all needs write permission on the folder to delete the file in it.
    fs::permissions(dir, fs::perms::owner_all);
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "10 no user switch, 11 defaults shown, 12 not said, 13 save failure not said";
    EXPECT_EQ(ProfileStore::openFile(file)->getInt("cash"), 900);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace hp
