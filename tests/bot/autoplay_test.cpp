/*
 * Starts the built game binary as a child process and judges it from outside: by its exit code,
 * the table on standard output and the JSON Lines report. Each run number has its own profile
 * folder and report, so runs do not affect one another unless a test reuses the number. A profile
 * prepared by haveWon() must therefore carry the number later passed to autoplay(). The range
 * parser is tested directly, without a process.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bot/AutoPlay.h"
#include "platform/profile_store.h"
#include "platform/reflect.h"
#include "platform/temporary_directory.h"

namespace hp::bot {
namespace {

// The real binary's `autoplay`, each run on a profile folder of its own.
struct AutoplayRun : ::testing::Test {
    TemporaryDirectory folder{"hp-autoplay-test-"};
    int runs = 0;

    struct Outcome {
        int exitCode = -1;
        std::string table;
        std::vector<Json> rows;
    };

    std::filesystem::path profileFolder(int run) { return folder.path() / ("profile" + std::to_string(run)); }

    // A profile that has already won the levels up to `won`, as the level select reads it.
    void haveWon(int run, int won) {
        std::filesystem::create_directories(profileFolder(run));
        auto store = ProfileStore::openFile(profileFolder(run) / "profile.db");
        store->setInt("levels", won);
        // The child process opens this database itself, so the value has to be on disk before it
        // starts.
        store->flush();
    }

    Outcome autoplay(const std::string& arguments, int run) {
        const std::filesystem::path report = folder.path() / ("report" + std::to_string(run) + ".jsonl");
        // Standard error is discarded, so the pipe carries only the table.
        const std::string command = std::string(HP_BINARY) + " autoplay " + arguments + " --data-dir " +
                                    profileFolder(run).string() + " --report " + report.string() + " 2>/dev/null";
        Outcome outcome;
        FILE* pipe = ::popen(command.c_str(), "r");
        char buffer[4096];
        while (std::fgets(buffer, sizeof buffer, pipe)) outcome.table += buffer;
        const int status = ::pclose(pipe);
        // A child ended by a signal has no exit code of its own; 128 plus the signal number is the
        // shell's convention, so signal 9 gives 137.
        outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        std::ifstream lines(report);
        // One JSON object per line. If the run wrote no report, the loop does not start and rows
        // stays empty, which the tests catch by its size.
        for (std::string line; std::getline(lines, line);) outcome.rows.push_back(Json::parse(line));
        return outcome;
    }
};

// The wall-clock time differs between runs of the same seed; it must go before two rows can be
// compared.
Json withoutWallClock(Json row) {
    row.erase("wallMs");
    return row;
}

TEST_F(AutoplayRun, WinsTheFirstOnFootLevelFromTheMainMenuAndOneSeedGivesOneReport) {
    const Outcome first = autoplay("--levels 1 --seed 7", 1);
    ASSERT_EQ(first.exitCode, 0) << first.table;
    ASSERT_EQ(first.rows.size(), 1u);
    const Json& row = first.rows[0];
    EXPECT_EQ(row["level"], 1);
    EXPECT_EQ(row["mode"], 1);
    EXPECT_EQ(row["result"], "won");
    EXPECT_GE(row["stars"].get<int>(), 2);
    EXPECT_EQ(row["energyPaid"], 3);
    EXPECT_EQ(row["attempts"], 1);
    EXPECT_GT(row["frames"].get<int>(), 0);
    EXPECT_GE(row["shots"].get<int>(), row["hits"].get<int>());
    EXPECT_GE(row["hits"].get<int>(), 5) << "five soldiers, each needing at least one hit";
    EXPECT_NE(first.table.find("1 of 1 levels won"), std::string::npos) << first.table;

    // Run number 2 means a fresh profile, so both runs start from the same state and the seed
    // alone has to reproduce the row.
    const Outcome again = autoplay("--levels 1 --seed 7", 2);
    ASSERT_EQ(again.rows.size(), 1u);
    EXPECT_EQ(withoutWallClock(again.rows[0]), withoutWallClock(row));
}

TEST_F(AutoplayRun, WinsTheFirstVehicleLevelFromTheTurret) {
    // Two levels won unlock level 3; on a new profile it would be reported as locked.
    haveWon(1, 2);
    const Outcome outcome = autoplay("--levels 3 --seed 3", 1);
    ASSERT_EQ(outcome.rows.size(), 1u) << outcome.table;
    const Json& row = outcome.rows[0];
    EXPECT_EQ(row["mode"], 2);
    EXPECT_EQ(row["result"], "won") << outcome.table;
    EXPECT_GE(row["stars"].get<int>(), 2);
    EXPECT_GT(row["healthLeft"].get<double>(), 0);
    EXPECT_EQ(outcome.exitCode, 0);
}

TEST_F(AutoplayRun, ALockedLevelIsReportedAndCostsNoEnergy) {
    const Outcome outcome = autoplay("--levels 2", 1);
    // A level that was not won makes the whole run end with 1, although the report is still
    // written.
    EXPECT_EQ(outcome.exitCode, 1);
    ASSERT_EQ(outcome.rows.size(), 1u);
    EXPECT_EQ(outcome.rows[0]["result"], "locked");
    EXPECT_EQ(outcome.rows[0]["energyPaid"], 0);
}

TEST(AutoplayLevels, ReadsARangeOrOneLevelAndRefusesTheRest) {
    AutoPlayOptions options;
    parseLevels("3-12", options);
    EXPECT_EQ(options.firstLevel, 3);
    EXPECT_EQ(options.lastLevel, 12);
    parseLevels("20", options);
    EXPECT_EQ(options.firstLevel, 20);
    EXPECT_EQ(options.lastLevel, 20);
    // Level numbers run from 1 to 20, so 0 and 21 are refused, as are a reversed range, a missing
    // end and trailing characters.
    for (const char* bad : {"", "0-3", "1-21", "5-2", "a-b", "1-", "-4", "2x", "1-2-3"})
        EXPECT_THROW(parseLevels(bad, options), std::invalid_argument) << bad;
}

}  // namespace
}  // namespace hp::bot
