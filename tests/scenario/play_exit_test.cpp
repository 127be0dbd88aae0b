/*
 * Runs the real binary as a child process on a private copy of the assets with a broken main menu,
 * and checks how it ends. The child's error output goes to a file, and the test polls until the
 * child exits or a minute has passed. Exit code and message are judged last, once the scratch
 * directory is gone.
 */
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>

#include "render/xvfb_display.h"

namespace hp {
namespace {

namespace fs = std::filesystem;

// The game in its window, on assets whose second scene is broken: the start
// scene's loader asks for it, and the game must stop rather than stay put.
TEST(PlayExit, ASceneThatFailsToLoadEndsThePlayWithANonZeroCode) {
    const fs::path dir = fs::temp_directory_path() / ("hp-play-" + std::to_string(std::random_device{}()));
    fs::create_directories(dir / "data");
    fs::copy(HP_ASSET_DIR, dir / "assets", fs::copy_options::recursive);
    // The temporary stream closes at the end of this statement, so the whole file is on disk
    // before the game starts.
    std::ofstream(dir / "assets/scenes/MainMenu.json") << R"({"scene": "MainMenu", "objects": [{"name": "A", "colour": 1}]})";

    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    const fs::path errors = dir / "stderr.txt";
    posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, 2, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const std::string assets = (dir / "assets").string(), data = (dir / "data").string();
    const char* argv[] = {HP_BINARY, "play", "--assets", assets.c_str(), "--data-dir", data.c_str(), "--log", "/dev/null",
                          nullptr};
    std::string display = "DISPLAY=" + testing::XvfbDisplay::shared().name(), audio = "ALSOFT_DRIVERS=null";
    // These two go ahead of the inherited variables, because a lookup such as glibc's getenv takes
    // the first match. The vector holds pointers into both strings, which must live until the
    // spawn.
    std::vector<char*> env{display.data(), audio.data()};
    for (char** e = environ; *e; ++e) env.push_back(*e);
    env.push_back(nullptr);
    pid_t pid = 0;
    // posix_spawn returns the error number itself, and 0 on success.
    ASSERT_EQ(posix_spawn(&pid, HP_BINARY, &files, nullptr, const_cast<char**>(argv), env.data()), 0);
    posix_spawn_file_actions_destroy(&files);

    // The start scene hands over within seconds; a game still running after a minute stayed on it.
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // With WNOHANG, 0 means the child is still running; its pid comes back once it has ended, with
    // status filled in.
    while (::waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            FAIL() << "still playing a minute after the broken scene was asked for";
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    std::ifstream err(errors);
    const std::string said((std::istreambuf_iterator<char>(err)), {});
    fs::remove_all(dir);
    // An end by signal, as in a crash, fails here; the exit code below has meaning only after a
    // normal exit.
    ASSERT_TRUE(WIFEXITED(status)) << said;
    EXPECT_NE(WEXITSTATUS(status), 0);
    EXPECT_NE(said.find("MainMenu.json: /A: unknown key \"colour\""), std::string::npos) << said;
}

}  // namespace
}  // namespace hp
