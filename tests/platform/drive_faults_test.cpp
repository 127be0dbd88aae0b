/*
 * Pipes a script of JSON lines into the built program's drive mode and checks both the answers and
 * the exit status. Each test gets a data directory with a random name, removed when the fixture
 * goes, so a profile left by one run does not reach another. The input ends with the script, so
 * the process is expected to finish by itself with status 0.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace hp {
namespace {

// The real binary, fed what a careless or hostile client would send.
struct DriveFaults : ::testing::Test {
    std::filesystem::path dataDir =
        std::filesystem::temp_directory_path() / ("hp-faults-" + std::to_string(std::random_device{}()));
    ~DriveFaults() override { std::filesystem::remove_all(dataDir); }

    // Answers, one per line; exitCode is the process's.
    std::vector<std::string> run(const std::string& script, int& exitCode) {
        // The script stands between single quotes in a shell command, so it must not contain one
        // itself; printf '%s' passes backslashes and percent signs through unchanged.
        const std::string command = std::string("printf '%s' '") + script + "' | " + HP_BINARY +
                                    " drive --log /dev/null --data-dir " + dataDir.string();
        FILE* pipe = ::popen(command.c_str(), "r");
        std::string out;
        char buffer[4096];
        while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
        const int status = ::pclose(pipe);
        // Death by a signal maps to 128 plus its number, as in shells, so a crash cannot look like
        // status 0.
        exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        std::vector<std::string> lines;
        std::istringstream in(out);
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
};

TEST_F(DriveFaults, BadBytesAndHugeNumbersAreAnsweredAndTheProcessGoesOn) {
    int exitCode = -1;
    // 1e400 lies beyond the largest double, about 1.8e308, so this line fails on its number while
    // its syntax is fine.
    const auto answers = run("\xff\n{\"op\":\"frames\",\"n\":1e400}\n{\"op\":\"log\"}\n{\"op\":\"time\"}\n", exitCode);
    EXPECT_EQ(exitCode, 0);
    // Fatal on a mismatch, because the checks below index four answers.
    ASSERT_EQ(answers.size(), 4u);
    EXPECT_EQ(answers[0].rfind("{\"error\":\"malformed JSON: ", 0), 0u) << answers[0];
    EXPECT_NE(answers[1].find("\"ok\":false"), std::string::npos) << answers[1];
    EXPECT_NE(answers[2].find("\"ok\":true"), std::string::npos) << answers[2];
    EXPECT_NE(answers[3].find("\"ok\":true"), std::string::npos) << answers[3];
}

TEST_F(DriveFaults, TheLowestLevelNumberLoadsTheLevelWithoutOverflow) {
    int exitCode = -1;
    // This is the smallest 32-bit int: subtracting 1 from it or negating it would overflow.
    const auto answers = run(
        "{\"op\":\"set\",\"component\":\"Level_Selection\",\"field\":\"currentLevel\",\"value\":-2147483648}\n"
        "{\"op\":\"load\",\"scene\":\"Level\"}\n{\"op\":\"frames\",\"n\":3}\n",
        exitCode);
    EXPECT_EQ(exitCode, 0);
    ASSERT_EQ(answers.size(), 3u);
    for (const std::string& answer : answers) EXPECT_NE(answer.find("\"ok\":true"), std::string::npos) << answer;
}

}  // namespace
}  // namespace hp
