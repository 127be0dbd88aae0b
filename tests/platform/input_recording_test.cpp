// The recording file, its writer and the replay's check that each frame
// comes where the recording has one.
#include "platform/input_recording.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <random>

#include "platform/console.h"
#include "platform/input_recorder.h"
#include "platform/input_replay.h"
#include "platform/state_digest.h"

namespace hp {
namespace {

namespace fs = std::filesystem;

// Gives each test its own file name through a random number, so that test processes running side
// by side do not share a file, and removes the file afterwards.
struct RecordingFile : ::testing::Test {
    fs::path file = fs::temp_directory_path() / ("hp-recording-" + std::to_string(std::random_device{}()) + ".jsonl");
    ~RecordingFile() override { fs::remove(file); }

    // Binary mode keeps the bytes and line ends exactly as given. The stream is a temporary that
    // closes at the end of the statement, so the file is complete before anything reads it.
    void write(const std::string& text) const { std::ofstream(file, std::ios::binary) << text; }
    std::string errorReading(const std::string& text) const {
        write(text);
        try {
            InputRecording::read(file);
        } catch (const RecordingError& e) {
            return e.what();
        }
        // A text that no case expects, so a file accepted by mistake fails the comparison.
        return "no error";
    }
    static std::string header() {
        RecordingHeader h;
        h.mode = "drive";
        h.date = DateTime(2026, 3, 1, 12, 30, 5);
        return InputRecording::headerLine(h) + "\n";
    }
};

TEST_F(RecordingFile, EveryKindOfInputReadsBackAsWritten) {
    RecordingHeader h;
    h.mode = "play";
    // Larger than a signed 32-bit integer can hold (2147483647), so a seed squeezed through an int
    // would not come back.
    h.seed = 4000000000u;
    h.dt = 0.02f;
    h.assetDir = "/some/assets";
    h.date = DateTime(2026, 12, 24, 23, 59, 58);
    h.screen = {960, 720};
    // Covers a whole number, a float and a NaN. The NaN passes the comparison below only because
    // ProfileValue counts it as equal to itself, which a plain float would not.
    h.profile = {{"cash", ProfileValue::ofInt(-5)},
                 {"sensitvity", ProfileValue::ofFloat(0.1f)},
                 {"odd", ProfileValue::ofFloat(std::nanf(""))}};
    // One input of each kind. The first keeps the default kind, a command line, and needs only its
    // text.
    std::vector<RecordedInput> inputs(6);
    inputs[0].text = "{\"op\":\"load\",\"scene\":0}";
    // A sixtieth has no short decimal form, which makes it a good probe for frame times that lose
    // bits on the way through text.
    inputs[1].kind = RecordedInput::Kind::frames, inputs[1].count = 7, inputs[1].dt = 1.0f / 60;
    inputs[2].kind = RecordedInput::Kind::screen, inputs[2].size = {640, 480};
    inputs[3].kind = RecordedInput::Kind::pointer, inputs[3].pointer = PointerAction::release, inputs[3].position = {10.5f, -3};
    inputs[4].kind = RecordedInput::Kind::key, inputs[4].code = 324, inputs[4].down = true;
    inputs[5].kind = RecordedInput::Kind::end, inputs[5].frames = 7, inputs[5].digest = "00ff";
    std::string text = InputRecording::headerLine(h) + "\n";
    for (const RecordedInput& in : inputs) text += InputRecording::inputLine(in) + "\n";
    write(text);

    const InputRecording read = InputRecording::read(file);
    EXPECT_EQ(read.header.mode, "play");
    EXPECT_EQ(read.header.seed, 4000000000u);
    EXPECT_EQ(read.header.dt, 0.02f);
    EXPECT_EQ(read.header.assetDir, "/some/assets");
    EXPECT_EQ(read.header.date, h.date);
    EXPECT_EQ(read.header.screen, h.screen);
    ASSERT_EQ(read.header.profile.size(), 3u);
    // The size was asserted just above, so indexing is within range even when the reader drops
    // entries.
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(read.header.profile[i].value, h.profile[i].value) << h.profile[i].key;
    ASSERT_EQ(read.inputs.size(), inputs.size());
    EXPECT_TRUE(read.ended);
    EXPECT_EQ(read.inputs[0].text, inputs[0].text);
    EXPECT_EQ(read.inputs[1].count, 7);
    EXPECT_EQ(read.inputs[1].dt, 1.0f / 60) << "frame times come back bit for bit";
    EXPECT_EQ(read.inputs[2].size, glm::ivec2(640, 480));
    EXPECT_EQ(read.inputs[3].pointer, PointerAction::release);
    EXPECT_EQ(read.inputs[3].position, glm::vec2(10.5f, -3));
    EXPECT_EQ(read.inputs[4].code, 324);
    EXPECT_TRUE(read.inputs[4].down);
    EXPECT_EQ(read.inputs[5].digest, "00ff");
    for (std::size_t i = 0; i < inputs.size(); ++i) EXPECT_EQ(read.inputs[i].fileLine, int(i) + 2);
}

TEST_F(RecordingFile, ADamagedOrForeignFileIsRefusedNamingItsLine) {
    // The error holds only the part after the file name, which differs from run to run.
    struct Case {
        std::string text;
        std::string error;
    };
    const std::string h = header();
    // A raw string cannot spell a newline as an escape, so each line is a raw literal joined to an
    // ordinary "\n". The line cut off inside "dt" ends in a newline here and is refused as
    // damaged; without that newline it would count as cut off. 1e400 is beyond the range of a
    // double, and a lone \xff byte is not valid UTF-8.
    const Case cases[] = {
        {"", "line 1: the file is empty"},
        {"PNG\x89 binary\n", "line 1: not an input recording"},
        {R"({"op":"load","scene":0})" "\n", "line 1: not an input recording"},
        {R"({"format":"input-recording","version":2})" "\n", "line 1: written in version 2 of the format; this build reads version 1"},
        {h + R"({"frames":3,"dt":0.02})" "\n" R"({"frames":2,"dt":0.0)" "\n", "line 3: damaged"},
        {h + "{\"line\":\"\xff\"}\n", "line 2: damaged"},
        {h + R"({"frames":0,"dt":0.02})" "\n", "line 2: \"frames\" must be a whole number from 1"},
        {h + R"({"frames":2,"dt":1e400})" "\n", "line 2: damaged"},
        {h + R"({"key":32})" "\n", "line 2: missing \"down\""},
        {h + R"({"pointer":"hover","x":1,"y":2})" "\n", "line 2: unknown pointer action \"hover\""},
        {h + R"({"screen":[-1,720]})" "\n", "line 2: \"width\" must be a whole number from 0 to 8192"},
        {h + R"({"screen":[1280.5,720]})" "\n", "line 2: \"width\" must be a whole number from 0 to 8192"},
        {h + R"({"warp":1})" "\n", "line 2: unknown input"},
        {h + R"({"line":"a","line":"b"})" "\n", "line 2: damaged"},
        {h + R"({"end":{"frames":0,"digest":"0"}})" "\n" R"({"line":"x"})" "\n", "line 3: inputs after the end line"},
    };
    for (const Case& c : cases) {
        const std::string error = errorReading(c.text);
        // Searched for as a part of the message, so a reader may add detail after it, but path,
        // line number and reason must stand together.
        EXPECT_NE(error.find(file.string() + " " + c.error), std::string::npos) << c.text << "\n -> " << error;
    }
}

TEST_F(RecordingFile, ALastLineCutOffByAKillIsNotPartOfTheRecording) {
    // The second line has no newline at its end, which is what marks it as unfinished. It is
    // dropped without an error and the line before it is kept.
    write(header() + R"({"frames":3,"dt":0.02})" "\n" R"({"frames":2,"d)");
    const InputRecording read = InputRecording::read(file);
    ASSERT_EQ(read.inputs.size(), 1u);
    EXPECT_EQ(read.inputs[0].count, 3);
    // Without an end line the recording is readable but not marked as ended.
    EXPECT_FALSE(read.ended);
}

TEST_F(RecordingFile, TheRecorderWritesEachCommandAndRunsOfFramesAndEndsWithTheDigest) {
    {
        Engine engine;
        InputRecorder& recorder = engine.service<InputRecorder>();
        RecordingHeader header = recorder.headerNow("drive", 3, 0.02f, "");
        // Replaced before start so that the calendar check below has a known date to compare with.
        header.date = DateTime(2030, 1, 2);
        recorder.start(file, header);
        EXPECT_EQ(DateTime::now(), DateTime(2030, 1, 2)) << "the calendar stays at the session's start";
        Console console(engine, 0.02f);
        // Names no frame time, so the console's own 0.02 applies. The next command brings its own,
        // and the last asks for 5 seconds, more than the engine allows in one frame.
        console.handle(Json{{"op", "frames"}, {"n", 3}});
        console.handle(Json{{"op", "frames"}, {"n", 2}, {"dt", 0.05}});
        console.handle(Json{{"op", "frames"}, {"n", 1}, {"dt", 5}});
        recorder.end();
        // No frame runs after end(), so a digest taken from the engine now must match the one just
        // written.
        EXPECT_EQ(InputRecording::read(file).inputs.back().digest, StateDigest::of(engine).hex());
    }
    // The fixed calendar belongs to the session; with recorder and engine gone the real date is
    // back.
    EXPECT_NE(DateTime::now(), DateTime(2030, 1, 2));
    const InputRecording read = InputRecording::read(file);
    // Three commands, each followed by one run of frames, and the end line: commands at 0, 2 and
    // 4, runs at 1, 3 and 5, the end at 6.
    ASSERT_EQ(read.inputs.size(), 7u);
    // The keys come out in alphabetical order, whatever order the command was built in.
    EXPECT_EQ(read.inputs[0].text, R"({"n":3,"op":"frames"})");
    EXPECT_EQ(read.inputs[1].count, 3);
    EXPECT_EQ(read.inputs[1].dt, 0.02f);
    EXPECT_EQ(read.inputs[3].count, 2);
    EXPECT_EQ(read.inputs[3].dt, 0.05f);
    EXPECT_EQ(read.inputs[5].dt, 1.0f / 3) << "a frame time as the engine clamped it";
    // The end line counts the frames of the whole session: 3 + 2 + 1.
    EXPECT_EQ(read.inputs[6].frames, 6);
}

// Touches handed to the console as they are go down as the command that sets them.
TEST_F(RecordingFile, TouchesHandedOverAreRecordedAsTheirCommand) {
    // The coordinates are exact in binary, so their text is the same after passing through a float
    // in Touch.
    const Json command = Json::parse(
        R"({"op":"touch","touches":[{"id":2,"x":100.25,"y":50.0,"dx":-4.5,"dy":0.0,"phase":"moved"}]})");
    {
        Engine engine;
        InputRecorder& recorder = engine.service<InputRecorder>();
        recorder.start(file, recorder.headerNow("drive", 3, 0.02f, ""));
        Console console(engine, 0.02f);
        // The same touch goes in once as a struct and once as a command, and both must leave the
        // same line.
        console.touch({Touch{2, {100.25f, 50}, {-4.5f, 0}, TouchPhase::moved}});
        console.handle(command);
        // An empty list is recorded too; without it a replay would not learn that the fingers had
        // left.
        console.touch({});
        recorder.end();
    }
    const InputRecording read = InputRecording::read(file);
    // Only the first three inputs matter here; the check guards the indexing below.
    ASSERT_GE(read.inputs.size(), 3u);
    EXPECT_EQ(read.inputs[0].text, command.dump());
    EXPECT_EQ(read.inputs[1].text, command.dump());
    EXPECT_EQ(read.inputs[2].text, R"({"op":"touch","touches":[]})");
}

// Recordings made by hand: each frame must come where the recording has one;
// one without its end line (a killed session) replays as far as it goes.
TEST_F(RecordingFile, AReplayStopsAtTheFirstFrameTheRecordingDoesNotHold) {
    // One recording body, placed after a valid header, and what its replay should report.
    struct Case {
        std::string inputs;
        // Whether an end line is added; without it the file looks like that of a killed session.
        bool ended;
        std::string divergence;  // empty: it follows
        std::int64_t frames;
    };
    const std::string frames5 = R"({"line":"{\"op\":\"frames\",\"n\":5}"})" "\n";
    // The float nearest 1/60 written as a double, the frame time these commands run with. The
    // replay compares exactly, so a rounded value would count as a divergence.
    const std::string sixtieths = R"(,"dt":0.01666666753590107})" "\n";
    const Case cases[] = {
        {frames5 + R"({"frames":5)" + sixtieths, true, "", 5},
        {frames5 + R"({"frames":2)" + sixtieths + R"({"frames":3)" + sixtieths, true, "", 5},
        {frames5 + R"({"frames":4)" + sixtieths, true, "frame 5 ran where the recording has none (its next input is on line 4)", 5},
        {frames5 + R"({"frames":6)" + sixtieths, true, "the command (line 2) ran fewer frames than recorded", 5},
        {frames5 + R"({"frames":5,"dt":0.02})" "\n", true,
         "frame 1 took 0.01666666753590107 s where the recording has 0.019999999552965164 s (line 3)", 1},
        {R"({"key":32,"down":true})" "\n", true,
         "the mouse and keys of a window session need the window front-end (line 2)", 0},
        {frames5 + R"({"frames":3)" + sixtieths, false, "", 3},
        {frames5, false, "", 1},
    };
    for (const Case& c : cases) {
        // The end line says 5 frames even where the runs above add up to 4 or 6, so those cases
        // fail on the runs themselves.
        write(header() + c.inputs + (c.ended ? R"({"end":{"frames":5,"digest":"0"}})" "\n" : ""));
        const InputRecording recording = InputRecording::read(file);
        InputReplay replay(recording);
        const ReplayResult result = replay.run();
        // A replay that follows has no divergence set, which is read as the empty string of the
        // table.
        EXPECT_EQ(result.divergence.value_or(""), c.divergence) << c.inputs;
        EXPECT_EQ(result.frames, c.frames) << c.inputs;
    }
}

}  // namespace
}  // namespace hp
