// `hidepoint drive --record`, `hidepoint autoplay --record` and `hidepoint
// replay`: a scripted session through the menus into a level, and a level the
// bot plays, replay headless to the state they ended in.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/reflect.h"
#include "support/hidepoint_process.h"

namespace hp {
namespace {

using testing::HidepointProcess;
using testing::ScratchDir;

// Main menu, level select, briefing, then aiming, a finger dragging the aim
// and the fire key in level 1. `dragX` is the finger's movement a frame.
std::vector<std::string> levelScript(int dragX) {
    // The move stays in force for the 30 frames that follow it. At dragX 6 the finger goes 180
    // right and 60 down, from (900, 360) to the (1080, 420) where it is lifted.
    const std::string drag = R"({"op":"touch","touches":[{"id":0,"x":900,"y":360,"dx":)" + std::to_string(dragX) +
                             R"(,"dy":2,"phase":"moved"}]})";
    std::vector<std::string> lines = testing::linesIntoLevel1();
    // Key 324 aims and 32 fires. The tests find the answers to the last four lines by counting
    // back from the end, so any new line belongs before the time request. The lift stays at x 1080
    // whatever dragX is, which keeps two scripts apart in one input only.
    lines.insert(lines.end(), {R"({"op":"seconds","t":3})",
                               R"({"op":"key","code":324,"down":true})",
                               R"({"op":"frames","n":20})",
                               R"({"op":"touch","touches":[{"id":0,"x":900,"y":360,"phase":"began"}]})",
                               R"({"op":"frames","n":1})",
                               drag,
                               R"({"op":"frames","n":30})",
                               R"({"op":"touch","touches":[{"id":0,"x":1080,"y":420,"phase":"ended"}]})",
                               R"({"op":"key","code":32,"down":true})",
                               R"({"op":"frames","n":40})",
                               R"({"op":"key","code":32,"down":false})",
                               R"({"op":"key","code":324,"down":false})",
                               R"({"op":"seconds","t":4})",
                               R"({"op":"time"})",
                               R"({"op":"get","component":"EnemyBehavior","field":"IsPlayerFiring"})",
                               R"({"op":"digest"})",
                               R"({"op":"quit"})"});
    return lines;
}

struct Recorded {
    // One answer for each script line, in the same order.
    std::vector<Json> answers;
    std::string recording;  // the file's text
};

// Keeps every file of a test in one scratch directory. A name ties a session together: name.in is
// the script, name.out the answers, name.jsonl the recording and name.replayed the replay's
// output. Two sessions in one test therefore need different names.
struct RecordedDrive : ::testing::Test {
    ScratchDir dir;

    // Writes the script to a file, feeds it to a drive process as input and waits for that to end
    // with code 0. Answers and recording are read only after the wait, when both files are
    // complete.
    Recorded record(const std::vector<std::string>& script, const std::string& name,
                    const std::vector<std::string>& options = {}) {
        std::ostringstream text;
        for (const std::string& line : script) text << line << '\n';
        std::ofstream(dir / (name + ".in")) << text.str();
        std::vector<std::string> args{"drive", "--log", "/dev/null", "--record", (dir / (name + ".jsonl")).string()};
        args.insert(args.end(), options.begin(), options.end());
        HidepointProcess drive(args, dir / (name + ".in"), dir / (name + ".out"));
        EXPECT_EQ(drive.wait(), 0) << drive.errors();
        Recorded run;
        std::istringstream out(testing::fileText(dir / (name + ".out")));
        for (std::string line; std::getline(out, line);) run.answers.push_back(Json::parse(line));
        run.recording = testing::fileText(dir / (name + ".jsonl"));
        return run;
    }
    // The replay's one answer line; `exitCode` is the process's.
    Json replay(const std::string& name, int& exitCode) {
        HidepointProcess replay({"replay", (dir / (name + ".jsonl")).string(), "--log", "/dev/null"}, {},
                                dir / (name + ".replayed"));
        exitCode = replay.wait();
        const std::string out = testing::fileText(dir / (name + ".replayed"));
        // A refused recording leaves no output to parse, so the error text is wrapped in an object
        // and the caller can still look into it.
        return out.empty() ? Json{{"stderr", replay.errors()}} : Json::parse(out);
    }
    // Sessions given the same name share a profile; different names keep them apart.
    std::string dataDir(const std::string& name) const { return (dir / name).string(); }
};

TEST_F(RecordedDrive, ASessionIntoALevelReplaysToTheDigestItEndedIn) {
    const Recorded run = record(levelScript(6), "level", {"--data-dir", dataDir("data")});
    // Confirms one answer a line, which the counting from the end below relies on.
    ASSERT_EQ(run.answers.size(), levelScript(6).size());
    // The last four answers are time, the firing flag, the digest and quit, so size - 4 is time
    // and size - 2 the digest.
    const Json& time = run.answers[run.answers.size() - 4];
    EXPECT_EQ(time["sceneName"], "Level") << "the clicks led through the menus";
    EXPECT_EQ(run.answers[run.answers.size() - 3]["value"], true) << "the keys and the finger fired";
    const std::string digest = run.answers[run.answers.size() - 2]["digest"];

    int exitCode = -1;
    const Json replayed = replay("level", exitCode);
    EXPECT_EQ(exitCode, 0) << replayed;
    EXPECT_EQ(replayed["ok"], true) << replayed;
    // "digest" is worked out by the replay and "recordedDigest" is read from the file; both must
    // match what the live session answered.
    EXPECT_EQ(replayed["digest"], digest);
    EXPECT_EQ(replayed["recordedDigest"], digest);
    // The script runs no frame after asking for the time, so that frame number is also the
    // session's total.
    EXPECT_EQ(replayed["frames"], time["frame"]);
    EXPECT_EQ(replayed["complete"], true);
}

// The second session starts from the profile the first one left, on another seed.
TEST_F(RecordedDrive, ASessionOnAnEarlierProfileAndSeedReplaysFromThem) {
    // Run only for the profile it leaves in the data directory; its answers are not needed.
    record(levelScript(6), "first", {"--data-dir", dataDir("data")});
    const Recorded second = record({R"({"op":"load","scene":0})", R"({"op":"seconds","t":4})", R"({"op":"digest"})"},
                                   "second", {"--data-dir", dataDir("data"), "--seed", "7"});
    // The first line of a recording is its header, with the seed and the profile the session
    // started from.
    const Json header = Json::parse(second.recording.substr(0, second.recording.find('\n')));
    EXPECT_EQ(header["seed"], 7);
    EXPECT_NE(header["profile"].dump().find(R"(["energy","int",12])"), std::string::npos)
        << "level 1 cost 3 of the 15 energy: " << header["profile"];

    int exitCode = -1;
    const Json replayed = replay("second", exitCode);
    EXPECT_EQ(exitCode, 0) << replayed;
    // This script has no quit, so the digest is the last answer.
    EXPECT_EQ(replayed["digest"], second.answers.back()["digest"]) << "the end of input ends the session as quit does";
}

TEST_F(RecordedDrive, OneInputOtherwiseEndsInAnotherDigest) {
    // Each run has its own data directory. On a shared one the second would start from the first
    // one's profile, and the digests could differ for that reason alone.
    const Recorded six = record(levelScript(6), "six", {"--data-dir", dataDir("six")});
    const Recorded seven = record(levelScript(7), "seven", {"--data-dir", dataDir("seven")});
    const std::string sixDigest = six.answers[six.answers.size() - 2]["digest"];
    const std::string sevenDigest = seven.answers[seven.answers.size() - 2]["digest"];
    EXPECT_NE(sixDigest, sevenDigest);

    // The first recording with that one input changed replays into the second's end, not its own.
    std::string edited = six.recording;
    // Commands are stored as strings inside JSON, so their quotes carry backslashes in the file.
    // The raw pattern is the 8 characters that the replacement below overwrites, one digit
    // changed.
    const std::size_t at = edited.find(R"(\"dx\":6)");
    ASSERT_NE(at, std::string::npos);
    edited.replace(at, 8, R"(\"dx\":7)");
    std::ofstream(dir / "edited.jsonl") << edited;
    int exitCode = -1;
    const Json replayed = replay("edited", exitCode);
    // The replay runs to its end but misses the recorded digest, which gives code 1; a match gives
    // 0, and a file that is no recording gives 2.
    EXPECT_EQ(exitCode, 1);
    EXPECT_EQ(replayed["ok"], false);
    // The edit touched the input alone, so the file still carries the old digest while the replay
    // arrives at the other session's.
    EXPECT_EQ(replayed["recordedDigest"], sixDigest);
    EXPECT_EQ(replayed["digest"], sevenDigest);
}

TEST_F(RecordedDrive, ALevelTheBotPlayedReplaysToTheDigestItEndedIn) {
    const std::string recording = (dir / "bot.jsonl").string();
    HidepointProcess bot({"autoplay", "--levels", "1", "--seed", "3", "--record", recording, "--report",
                          (dir / "report.jsonl").string(), "--log", "/dev/null"},
                         {}, dir / "bot.out");
    // Codes 0 and 1 both let the test go on; what counts here is whether the level replays, not
    // how it ended.
    ASSERT_LE(bot.wait(), 1) << bot.errors();
    const std::string reported = testing::fileText(dir / "report.jsonl");
    // Only the report's first line is parsed.
    const Json report = Json::parse(reported.substr(0, reported.find('\n')));
    // A report without a frame count reads as 0 and fails here.
    EXPECT_GT(report.value("frames", 0), 600) << "the bot fought the level: " << report;
    EXPECT_NE(testing::fileText(recording).find(R"(\"op\":\"touch\")"), std::string::npos) << "its touches are recorded";

    int exitCode = -1;
    // Looks for bot.jsonl in the scratch directory, so the recording above has to carry that name.
    const Json replayed = replay("bot", exitCode);
    EXPECT_EQ(exitCode, 0) << replayed;
    EXPECT_EQ(replayed["ok"], true) << replayed;
    EXPECT_EQ(replayed["complete"], true);
    // The bot's run hands over no digest of its own, so the replay is held against the one in the
    // recording.
    EXPECT_EQ(replayed["digest"], replayed["recordedDigest"]);
    EXPECT_EQ(replayed["scene"], "Level");
}

TEST_F(RecordedDrive, AFileThatIsNoRecordingIsRefusedNamingTheLine) {
    // A well-formed command, but a script line and not the header a recording opens with, so the
    // first line is already refused.
    std::ofstream(dir / "script.jsonl") << R"({"op":"load","scene":0})" << '\n';
    int exitCode = -1;
    const Json replayed = replay("script", exitCode);
    EXPECT_EQ(exitCode, 2);
    EXPECT_NE(replayed["stderr"].get<std::string>().find("script.jsonl line 1: not an input recording"),
              std::string::npos)
        << replayed;
}

}  // namespace
}  // namespace hp
