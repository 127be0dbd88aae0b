#pragma once
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

namespace hp::testing {

// A folder of one test's own (data dirs, recordings, scripts), removed afterwards.
class ScratchDir {
public:
    ScratchDir()
        : dir_(std::filesystem::temp_directory_path() / ("hp-scratch-" + std::to_string(std::random_device{}()))) {
        std::filesystem::create_directories(dir_);
    }
    ~ScratchDir() { std::filesystem::remove_all(dir_); }
    std::filesystem::path operator/(const std::string& name) const { return dir_ / name; }

private:
    std::filesystem::path dir_;
};

inline std::string fileText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The `hidepoint` binary started with `args`, standard input from `input`
// (or nothing), standard output and error into files beside it; `environment`
// goes before the inherited variables.
class HidepointProcess {
public:
    HidepointProcess(const std::vector<std::string>& args, const std::filesystem::path& input,
                     const std::filesystem::path& output, std::vector<std::string> environment = {}) {
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_addopen(&files, 0, input.empty() ? "/dev/null" : input.c_str(), O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&files, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        errors_ = output.string() + ".stderr";
        posix_spawn_file_actions_addopen(&files, 2, errors_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        std::vector<std::string> argv{HP_BINARY};
        argv.insert(argv.end(), args.begin(), args.end());
        std::vector<char*> argp;
        for (std::string& a : argv) argp.push_back(a.data());
        argp.push_back(nullptr);
        std::vector<char*> env;
        for (std::string& variable : environment) env.push_back(variable.data());
        for (char** e = environ; *e; ++e) env.push_back(*e);
        env.push_back(nullptr);
        const int spawned = posix_spawn(&pid_, HP_BINARY, &files, nullptr, argp.data(), env.data());
        posix_spawn_file_actions_destroy(&files);
        if (spawned != 0) throw std::runtime_error("cannot start " HP_BINARY);
    }
    ~HidepointProcess() {
        if (pid_ == 0) return;
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
    void signal(int number) const { ::kill(pid_, number); }
    // The exit code, or 128 + the signal that ended it.
    int wait() {
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = 0;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    std::string errors() const { return fileText(errors_); }

private:
    pid_t pid_ = 0;
    std::string errors_;
};

// Console lines a player's taps would give: the start scene, then Play, level 1
// and Start, waiting until the level scene is up.
inline std::vector<std::string> linesIntoLevel1() {
    return {R"({"op":"load","scene":0})",
            R"({"op":"seconds","t":3})",
            R"({"op":"click","path":"/Canvas/Play"})",
            R"({"op":"seconds","t":2})",
            R"({"op":"click","path":"/Canvas/Page1/Level1"})",
            R"({"op":"seconds","t":2})",
            R"({"op":"click","path":"/Canvas/Start"})",
            R"({"op":"wait","scene":4,"timeout":20})"};
}

}  // namespace hp::testing
