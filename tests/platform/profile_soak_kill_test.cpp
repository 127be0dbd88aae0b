/*
 * Runs the external soak script as a shell command and judges it by its exit code and its JSON
 * report. Each test gets its own temporary folder, which holds the script's work files, report and
 * summary until TearDown removes it. soak must run before report_ or summary() is used, and the
 * tests assert that the report is an object before they index it. Two players are expected to come
 * through without a fault, while a planted damaged profile must make the script fail and name the
 * damage.
 */
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "platform/reflect.h"

namespace hp {
namespace {

namespace fs = std::filesystem;

// The kill soak of tools/soak_kill.py against this build's game: SIGKILLs at
// random moments of scripted play, each restart checked against the store's trace.
class SoakKillTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "hp-soak-test-XXXXXX").string();
        // mkdtemp writes the chosen name over the six X characters, so it needs a writable buffer,
        // and pattern then holds the real path.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Runs the soak; answers its exit code and leaves its figures in report_.
    int soak(int runs, const std::string& player = "autoplay") {
        const fs::path tool = fs::path(HP_ASSET_DIR).parent_path() / "tools" / "soak_kill.py";
        const fs::path report = dir_ / "report.json";
        const std::string command = "python3 " + tool.string() + " --quiet --binary " + HP_BINARY + " --runs " +
                                    std::to_string(runs) + " --player " + player + " --seed 7 --max-seconds 2 --work-dir " +
                                    (dir_ / "work").string() + " --report " + report.string() + " > " + (dir_ / "summary.txt").string();
        const int status = std::system(command.c_str());
        // A script that stopped before writing its report leaves a null Json here, which the
        // is_object assertions then catch.
        std::ifstream in(report);
        report_ = in ? Json::parse(in) : Json();
        // system returns a wait status, not an exit code: an exit of 1 arrives encoded, and
        // WEXITSTATUS gives back the 1. A shell ended by a signal yields -1, which no test
        // expects.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string summary() const {
        std::ifstream in(dir_ / "summary.txt");
        return {std::istreambuf_iterator<char>(in), {}};
    }

    fs::path dir_;
    Json report_;
};

class SoakKillPlayers : public SoakKillTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(SoakKillPlayers, FiveKillsOfPlayLeaveReadableProfilesThatLoseOnlyTheLastSecond) {
    EXPECT_EQ(soak(5, GetParam()), 0) << summary();
    ASSERT_TRUE(report_.is_object()) << summary();
    EXPECT_EQ(report_["runs"], 5);
    EXPECT_EQ(report_["player"], GetParam());
    // The last start only opens the profile and quits; a bot that finished first is started again.
    EXPECT_EQ(report_["starts"], 6 + report_["ended_by_themselves"].get<int>());
    EXPECT_GT(report_["changes"].get<int>(), 5) << "the play changed the profile";
    EXPECT_GT(report_["saves"].get<int>(), 0);
    for (const char* figure : {"unreadable_profiles", "moved_aside_profiles", "inconsistent_profiles",
                               "saved_changes_lost", "save_failures", "negative_balances", "crashes",
                               "sanitizer_reports", "runs_over_limit"})
        EXPECT_EQ(report_[figure], 0) << figure;
    EXPECT_LE(report_["lost_ms_max"].get<double>(), 1000.0);
    EXPECT_LE(report_["lost_ms_p99"].get<double>(), report_["lost_ms_max"].get<double>());
    EXPECT_TRUE(report_["faults"].empty());
}

INSTANTIATE_TEST_SUITE_P(Players, SoakKillPlayers, ::testing::Values("autoplay", "drive"));

TEST_F(SoakKillTest, ADamagedProfileFoundOnTheDataDirIsReportedAndFailsTheSoak) {
    // Planted before the script starts, under the same work folder that soak passes to it.
    fs::create_directories(dir_ / "work" / "data");
    std::ofstream(dir_ / "work" / "data" / "profile.db") << "not a profile at all";
    EXPECT_EQ(soak(1), 1) << summary();
    ASSERT_TRUE(report_.is_object()) << summary();
    EXPECT_EQ(report_["unreadable_profiles"], 1);
    EXPECT_EQ(report_["moved_aside_profiles"], 1);
    EXPECT_EQ(report_["runs"], 1);
    ASSERT_FALSE(report_["faults"].empty());
    EXPECT_NE(report_["faults"][0].get<std::string>().find("is damaged"), std::string::npos);
}

}  // namespace
}  // namespace hp
