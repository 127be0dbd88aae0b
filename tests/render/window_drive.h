/*
 * Runs the game binary as a child process on a whole script of commands and hands back what it
 * answered. AssetCopy provides the folder that holds the assets, the data and the files of the
 * run; driveRun writes the script there, starts the game with its three standard streams tied to
 * files, waits for it to end and only then reads them. A script is therefore fixed before the game
 * starts and cannot react to an answer. The copy has to outlive the run, while screenshots placed
 * in screenshotDir stay after it.
 */
#pragma once
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "platform/reflect.h"
#include "render/window_scenes.h"
#include "render/xvfb_display.h"

namespace hp::testing {

namespace fs = std::filesystem;

// A copy of the game's assets in a temporary folder, with a level-like scene
// of the tests' own beside the game's.
class AssetCopy {
public:
    // The data folder comes first because making it also makes the parent that the copy needs, and
    // the test scene goes in last because the copy brings the scenes folder.
    AssetCopy() : dir_(fs::temp_directory_path() / ("hp-window-" + std::to_string(std::random_device{}()))) {
        fs::create_directories(dir_ / "data");
        fs::copy(HP_ASSET_DIR, dir_ / "assets", fs::copy_options::recursive);
        std::ofstream(dir_ / "assets/scenes/WindowTest.json") << levelSceneJson();
    }
    ~AssetCopy() { fs::remove_all(dir_); }
    // Each object deletes its folder when it ends, so a second owner would take it away from the
    // first.
    AssetCopy(const AssetCopy&) = delete;
    AssetCopy& operator=(const AssetCopy&) = delete;
    fs::path assets() const { return dir_ / "assets"; }
    fs::path data() const { return dir_ / "data"; }
    fs::path file(const std::string& name) const { return dir_ / name; }

private:
    fs::path dir_;
};

struct DriveRun {
    std::vector<Json> answers;
    std::string errors;  // what the game wrote on stderr
};

// Runs the console in a window on the tests' display. `environment` goes
// before the inherited variables, so it wins; by default OpenAL Soft plays to
// nowhere.
inline DriveRun driveRun(const AssetCopy& copy, const std::vector<std::string>& script,
                         std::vector<std::string> environment = {"ALSOFT_DRIVERS=null"}) {
    const fs::path input = copy.file("script.jsonl"), output = copy.file("answers.jsonl"),
                   errors = copy.file("stderr.txt");
    std::ofstream in(input);
    for (const std::string& line : script) in << line << '\n';
    // Flushes the script to disk before the game opens it.
    in.close();
    environment.push_back("DISPLAY=" + XvfbDisplay::shared().name());

    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    // Files take the output without limit, whereas a full pipe would block the game while this
    // process sits in waitpid.
    posix_spawn_file_actions_addopen(&files, 0, input.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&files, 2, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const std::string assets = copy.assets().string(), data = copy.data().string();
    const char* argv[] = {HP_BINARY,      "drive",      "--window",   "--assets",
                          assets.c_str(), "--data-dir", data.c_str(), nullptr};
    // Holds bare pointers into the strings of environment, so it is filled after the last
    // push_back there; a growing vector would move them.
    std::vector<char*> env;
    for (std::string& variable : environment) env.push_back(variable.data());
    for (char** e = environ; *e; ++e) env.push_back(*e);
    env.push_back(nullptr);
    pid_t pid = 0;
    EXPECT_EQ(posix_spawn(&pid, HP_BINARY, &files, nullptr, const_cast<char**>(argv), env.data()), 0);
    posix_spawn_file_actions_destroy(&files);
    int status = 0;
    waitpid(pid, &status, 0);

    DriveRun run;
    std::ifstream err(errors);
    run.errors.assign(std::istreambuf_iterator<char>(err), {});
    // A signal or a nonzero exit fails the test and shows stderr, yet the answers written so far
    // are still read.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status << "\n" << run.errors;
    std::ifstream out(output);
    for (std::string line; std::getline(out, line);) run.answers.push_back(Json::parse(line));
    return run;
}

inline std::vector<Json> drive(const AssetCopy& copy, const std::vector<std::string>& script) {
    return driveRun(copy, script).answers;
}

// A folder beside the binary for pictures a person can look at.
inline fs::path screenshotDir(const std::string& name = "screenshots") {
    const fs::path dir = fs::path(HP_BINARY).parent_path() / name;
    fs::create_directories(dir);
    return dir;
}

// The path goes into the JSON as it stands, so it must contain no quote or backslash.
inline std::string shot(const fs::path& file) {
    return R"({"op":"screenshot","file":")" + file.string() + R"("})";
}

}  // namespace hp::testing
