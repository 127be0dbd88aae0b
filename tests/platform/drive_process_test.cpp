/*
 * Runs the built program in drive mode and checks what it answers, how it exits and what it leaves
 * on disk. Plain scripts go through a shell pipeline, where the end of the script is also the end
 * of input. The signal test needs the process alive while its input stays open, so it forks and
 * wires two pipes by hand. The runs of one test share a data directory, which is how a value
 * written by one process can be looked for by the next.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/profile_store.h"

namespace hp {
namespace {

// The real binary, driven through pipes as a bot or a tool would.
struct DriveProcess : ::testing::Test {
    std::filesystem::path dataDir =
        std::filesystem::temp_directory_path() / ("hp-drive-" + std::to_string(std::random_device{}()));
    ~DriveProcess() override { std::filesystem::remove_all(dataDir); }

    // The whole output; exitCode is the process's.
    std::string run(const std::string& script, int& exitCode) {
        // The shell sees the script inside single quotes, so a script must not contain that
        // character; double quotes and backslashes in the JSON need no escaping.
        const std::string command = std::string("printf '%s' '") + script + "' | " + HP_BINARY +
                                    " drive --log /dev/null --data-dir " + dataDir.string();
        FILE* pipe = ::popen(command.c_str(), "r");
        std::string out;
        char buffer[4096];
        while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
        const int status = ::pclose(pipe);
        // The pipeline's status is that of its last command, the program, not that of printf.
        exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        return out;
    }
    // For scripts that should end normally: a nonzero status fails the test, but the output is
    // still returned for further checks.
    std::string run(const std::string& script) {
        int exitCode = -1;
        std::string out = run(script, exitCode);
        EXPECT_EQ(exitCode, 0);
        return out;
    }
    // Answers, one per line.
    std::vector<std::string> answerLines(const std::string& script, int& exitCode) {
        std::vector<std::string> lines;
        std::istringstream in(run(script, exitCode));
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
};

TEST_F(DriveProcess, AnswersEachLineAndQuits) {
    const std::string out = run("{\"op\":\"time\"}\n{\"op\":\"quit\"}\n");
    std::istringstream lines(out);
    std::string line;
    int answered = 0;
    while (std::getline(lines, line)) {
        EXPECT_NE(line.find("\"ok\":true"), std::string::npos) << line;
        ++answered;
    }
    // The quit line is answered as well, before the process ends.
    EXPECT_EQ(answered, 2);
}

TEST_F(DriveProcess, ProfileSurvivesARestart) {
    run("{\"op\":\"prefs\",\"key\":\"cash\",\"type\":\"int\",\"value\":1234}\n{\"op\":\"quit\"}\n");
    // Without a value the same operation reads. This is a second process on the same directory, so
    // 1234 can only come from disk; its input simply ends, without a quit.
    const std::string out = run("{\"op\":\"prefs\",\"key\":\"cash\",\"type\":\"int\"}\n");
    EXPECT_NE(out.find("\"value\":1234"), std::string::npos) << out;
}

// Idle between lines or in the middle of a long run of frames, SIGTERM and
// SIGINT end the process between two frames with the profile on disk.
TEST_F(DriveProcess, SignalsFlushTheProfileAlsoDuringALongRun) {
    struct Case {
        int signal;
        const char* then;  // sent after the profile write has been answered
    };
    // The first two cases are idle when the signal comes. The others are busy with a million
    // steps: 1000000 frames, or 100000 seconds at 0.1 each.
    const Case cases[] = {{SIGTERM, ""}, {SIGINT, ""}, {SIGTERM, "{\"op\":\"frames\",\"n\":1000000}\n"},
                          {SIGINT, "{\"op\":\"seconds\",\"t\":100000,\"dt\":0.1}\n"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(strsignal(c.signal)) + " " + c.then);
        // Without a fresh directory, the 77 saved in an earlier case would hide a flush that
        // failed in this one.
        std::filesystem::remove_all(dataDir);
        int toChild[2], fromChild[2];
        ASSERT_EQ(::pipe(toChild), 0);
        ASSERT_EQ(::pipe(fromChild), 0);
        const pid_t child = ::fork();
        // The child puts its pipe ends in place of standard input and output, then becomes the
        // program. Status 127 from _exit marks a failed exec, and skips the test runner's own exit
        // handlers in the forked copy.
        if (child == 0) {
            ::dup2(toChild[0], STDIN_FILENO);
            ::dup2(fromChild[1], STDOUT_FILENO);
            ::close(toChild[1]);
            ::close(fromChild[0]);
            // Held in a variable because execl needs the characters to outlive the expression that
            // makes them.
            const std::string dir = dataDir.string();
            ::execl(HP_BINARY, HP_BINARY, "drive", "--log", "/dev/null", "--data-dir", dir.c_str(), nullptr);
            ::_exit(127);
        }
        ::close(toChild[0]);
        ::close(fromChild[1]);
        // Both lines go out in one write, so the long run follows the profile write without a
        // pause.
        const std::string lines = std::string("{\"op\":\"prefs\",\"key\":\"gold\",\"type\":\"int\",\"value\":77}\n") + c.then;
        ASSERT_EQ(::write(toChild[1], lines.data(), lines.size()), static_cast<ssize_t>(lines.size()));
        // The answer means the value is in the cache; the signal must bring it to disk.
        char ch = 0;
        // Reads byte by byte up to the first newline, so nothing after the first answer is
        // consumed; end of file also ends the loop.
        while (ch != '\n' && ::read(fromChild[0], &ch, 1) == 1) {
        }
        if (*c.then) std::this_thread::sleep_for(std::chrono::milliseconds(300));  // the run is under way
        ::kill(child, c.signal);
        // Our end of the input pipe is closed only after the wait, so the process ends because of
        // the signal and not because its input ran out.
        int status = 0;
        ::waitpid(child, &status, 0);
        ::close(toChild[1]);
        ::close(fromChild[0]);
        ASSERT_TRUE(WIFEXITED(status));
        // The program must catch the signal and exit by itself, with 143 for SIGTERM and 130 for
        // SIGINT; plain death by signal would already fail the check above.
        EXPECT_EQ(WEXITSTATUS(status), 128 + c.signal);
        // The store is opened only after the process has been reaped, so this reads what it left
        // behind.
        EXPECT_EQ(ProfileStore::openFile(dataDir / "profile.db")->getInt("gold"), 77);
    }
}

// Fed what a careless or hostile client would send.
TEST_F(DriveProcess, BadBytesAndHugeNumbersAreAnsweredAndTheProcessGoesOn) {
    int exitCode = -1;
    // The lone 0xff byte is not valid UTF-8, so the first line fails as text before any operation
    // is looked up.
    const auto answers = answerLines("\xff\n{\"op\":\"frames\",\"n\":1e400}\n{\"op\":\"log\"}\n{\"op\":\"time\"}\n", exitCode);
    EXPECT_EQ(exitCode, 0);
    ASSERT_EQ(answers.size(), 4u);
    EXPECT_EQ(answers[0].rfind("{\"error\":\"malformed JSON: ", 0), 0u) << answers[0];
    EXPECT_NE(answers[1].find("\"ok\":false"), std::string::npos) << answers[1];
    EXPECT_NE(answers[2].find("\"ok\":true"), std::string::npos) << answers[2];
    EXPECT_NE(answers[3].find("\"ok\":true"), std::string::npos) << answers[3];
}

TEST_F(DriveProcess, TheLowestLevelNumberLoadsTheLevelWithoutOverflow) {
    int exitCode = -1;
    // Setting the field before loading the scene makes the load itself work with the smallest int,
    // and the three frames then run the loaded level.
    const auto answers = answerLines(
        "{\"op\":\"set\",\"component\":\"Level_Selection\",\"field\":\"currentLevel\",\"value\":-2147483648}\n"
        "{\"op\":\"load\",\"scene\":\"Level\"}\n{\"op\":\"frames\",\"n\":3}\n",
        exitCode);
    EXPECT_EQ(exitCode, 0);
    ASSERT_EQ(answers.size(), 3u);
    for (const std::string& answer : answers) EXPECT_NE(answer.find("\"ok\":true"), std::string::npos) << answer;
}

}  // namespace
}  // namespace hp
