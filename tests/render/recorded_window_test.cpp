// Window sessions recorded with --record replay headless to the state they
// ended in: the console driving the window, and a person's mouse and keys
// in `hidepoint play`.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/reflect.h"
#include "render/fake_x_input.h"
#include "render/xvfb_display.h"
#include "support/hidepoint_process.h"

namespace hp {
namespace {

namespace fs = std::filesystem;
using testing::HidepointProcess;

// Seconds of game time in the frames a recording holds so far.
double recordedSeconds(const fs::path& recording) {
    std::istringstream lines(testing::fileText(recording));
    double seconds = 0;
    for (std::string line; std::getline(lines, line);) {
        // With exceptions off, a line the game has only half written parses to a discarded value,
        // which is no object and is passed over. It counts at a later reading, once it is whole.
        const Json input = Json::parse(line, nullptr, false);
        // Only lines with both fields advance the time: 60 frames at a dt of 0.02 add 1.2 seconds.
        if (input.is_object() && input.contains("frames") && input.contains("dt"))
            seconds += input["frames"].get<double>() * input["dt"].get<double>();
    }
    return seconds;
}

// Both tests record a window session of the real program on the shared Xvfb display, run the
// recording through replay() without this environment, and compare what the replay reports with
// what the session did.
struct RecordedWindow : ::testing::Test {
    testing::ScratchDir dir;
    std::vector<std::string> environment{"DISPLAY=" + testing::XvfbDisplay::shared().name(), "ALSOFT_DRIVERS=null"};

    Json replay(const fs::path& recording, int& exitCode) {
        HidepointProcess replay({"replay", recording.string(), "--log", "/dev/null"}, {}, dir / "replayed");
        // The process has to end before its output is read, or the output could be cut short.
        // Output that is not JSON gives a discarded value instead of an exception, so the caller
        // can still check the exit code.
        exitCode = replay.wait();
        return Json::parse(testing::fileText(dir / "replayed"), nullptr, false);
    }
    // Waits, up to a minute of real time, until the recording holds `seconds` of game time.
    void waitForRecorded(const fs::path& recording, double seconds) {
        // A steady clock, so a change of the system time can neither cut the wait short nor
        // stretch it.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        while (recordedSeconds(recording) < seconds && std::chrono::steady_clock::now() < giveUp)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        ASSERT_GE(recordedSeconds(recording), seconds) << "the game did not get that far within a minute";
    }
};

TEST_F(RecordedWindow, AConsoleDrivenWindowSessionReplaysHeadlessToItsDigest) {
    std::vector<std::string> script = testing::linesIntoLevel1();
    script.insert(script.end(), {
        R"({"op":"window","width":960,"height":720})",
        R"({"op":"seconds","t":2})",
        R"({"op":"key","code":324,"down":true})",
        R"({"op":"touch","touches":[{"id":0,"x":700,"y":300,"phase":"began"}]})",
        R"({"op":"frames","n":1})",
        R"({"op":"touch","touches":[{"id":0,"x":700,"y":300,"dx":-5,"dy":3,"phase":"moved"}]})",
        R"({"op":"frames","n":25})",
        R"({"op":"touch","touches":[{"id":0,"x":575,"y":375,"phase":"ended"}]})",
        R"({"op":"key","code":32,"down":true})",
        R"({"op":"frames","n":30})",
        R"({"op":"key","code":32,"down":false})",
        R"({"op":"screenshot","file":")" + (dir / "level.png").string() + R"("})",
        R"({"op":"digest"})",
        R"({"op":"quit"})"});
    std::ostringstream text;
    for (const std::string& line : script) text << line << '\n';
    // The unnamed stream closes at the end of this statement, so the script is complete on disk
    // before the process below reads it.
    std::ofstream(dir / "script") << text.str();
    const fs::path recording = dir / "window.jsonl";
    HidepointProcess drive({"drive", "--window", "--record", recording.string(), "--data-dir", (dir / "data").string(),
                            "--log", "/dev/null"},
                           dir / "script", dir / "answers", environment);
    ASSERT_EQ(drive.wait(), 0) << drive.errors();
    std::vector<Json> answers;
    std::istringstream out(testing::fileText(dir / "answers"));
    for (std::string line; std::getline(out, line);) answers.push_back(Json::parse(line));
    // One answer comes back for each line sent, which lets the checks below count from the end:
    // quit is last, digest second to last, screenshot third to last.
    ASSERT_EQ(answers.size(), script.size());
    EXPECT_EQ(answers[answers.size() - 3]["width"], 960) << answers[answers.size() - 3];
    EXPECT_NE(testing::fileText(recording).find(R"({"screen":[960,720]})"), std::string::npos)
        << "the window's new size is an input of the session";

    int exitCode = -1;
    const Json replayed = replay(recording, exitCode);
    EXPECT_EQ(exitCode, 0) << replayed;
    EXPECT_EQ(replayed["digest"], answers[answers.size() - 2]["digest"]) << replayed;
    EXPECT_EQ(replayed["scene"], "Level");
}

TEST_F(RecordedWindow, APlayersMouseAndKeysInPlayReplayHeadlessToTheSameState) {
    testing::FakeXInput person(testing::XvfbDisplay::shared().name());
    const fs::path recording = dir / "play.jsonl";
    HidepointProcess play({"play", "--record", recording.string(), "--data-dir", (dir / "data").string(), "--log",
                           "/dev/null"},
                          {}, dir / "out", environment);
    waitForRecorded(recording, 4);  // the loading screen has handed over to the main menu
    // The pointer travels in nine steps with a pause after each, so the game gets a run of moves
    // spread over time and not one jump.
    for (int x = 600; x <= 1000; x += 50) {
        person.moveTo(x, 300);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    person.moveTo(1010, 318);  // the main menu's Play button
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    person.button(1, true);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    person.button(1, false);
    // Taken right after the release, so that the wait below covers three more seconds of game
    // time, in which the click and the key take effect and reach the file.
    const double clicked = recordedSeconds(recording);
    person.key(0x77, true);  // w
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    person.key(0x77, false);
    waitForRecorded(recording, clicked + 3);
    play.signal(SIGTERM);
    // 128 + 15 = 143, the shell's convention for a process ended by SIGTERM.
    EXPECT_EQ(play.wait(), 128 + SIGTERM) << play.errors();

    const std::string recorded = testing::fileText(recording);
    // X counts y from the top and the recording from the bottom: 720 - 318 = 402. The search is
    // for exact text, so the order of the fields and the .0 matter too.
    EXPECT_NE(recorded.find(R"({"pointer":"press","x":1010.0,"y":402.0})"), std::string::npos)
        << "the press, in pixels from the bottom-left";
    // 119 is 0x77, the code sent above for w.
    EXPECT_NE(recorded.find(R"({"down":true,"key":119})"), std::string::npos);
    int exitCode = -1;
    const Json replayed = replay(recording, exitCode);
    EXPECT_EQ(exitCode, 0) << replayed;
    EXPECT_EQ(replayed["ok"], true) << replayed;
    EXPECT_EQ(replayed["complete"], true) << "a signal ends the recording as quitting does";
    EXPECT_EQ(replayed["scene"], "LevelSelect") << "the replayed press went to the Play button";
}

}  // namespace
}  // namespace hp
