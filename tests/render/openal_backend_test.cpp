// Sound through OpenAL, on OpenAL Soft's output that plays to nowhere in real time.
#include "render/openal_backend.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "platform/log.h"

namespace hp {
namespace {

using namespace std::chrono_literals;

// OpenAL Soft reads its choice of output once, at its first use in the
// process: the choice is made before any test runs.
[[maybe_unused]] const bool nullOutput = (::setenv("ALSOFT_DRIVERS", "null", 0), true);

struct OpenAl : ::testing::Test {
    std::unique_ptr<OpenAlBackend> sound;

    void SetUp() override {
        sound = OpenAlBackend::open(std::filesystem::path(HP_GENERATED_DIR) / "sounds");
        ASSERT_NE(sound, nullptr) << "OpenAL Soft's null output opens without a sound card";
    }
};

TEST_F(OpenAl, AClipPlaysToItsEndUnlessThePauseHoldsIt) {
    const VoiceId click = sound->play(AudioClip{"click"}, 1.0f, false);
    ASSERT_NE(click, 0u);
    EXPECT_TRUE(sound->isPlaying(click));
    sound->setPaused(true);
    std::this_thread::sleep_for(400ms);  // the click lasts well under this
    EXPECT_TRUE(sound->isPlaying(click)) << "held by the pause, it still counts as playing";
    const VoiceId held = sound->play(AudioClip{"coin"}, 1.0f, false);
    EXPECT_TRUE(sound->isPlaying(held)) << "a sound started during the pause waits for it";
    sound->setPaused(false);
    std::this_thread::sleep_for(1500ms);
    EXPECT_FALSE(sound->isPlaying(click));
    EXPECT_FALSE(sound->isPlaying(held));
}

TEST_F(OpenAl, LoopsPlayUntilStoppedAndMissingClipsStaySilentSayingSoOnce) {
    const VoiceId music = sound->play(AudioClip{"menu_music"}, 0.5f, true);
    std::this_thread::sleep_for(200ms);
    EXPECT_TRUE(sound->isPlaying(music));
    sound->stop(music);
    EXPECT_FALSE(sound->isPlaying(music));

    const std::uint64_t before = processLog().lastNumber();
    EXPECT_EQ(sound->play(AudioClip{"no_such_clip"}, 1.0f, false), 0u);
    EXPECT_EQ(sound->play(AudioClip{"no_such_clip"}, 1.0f, false), 0u);
    int told = 0;
    for (const Log::Line& line : processLog().since(before))
        told += line.text.find("no_such_clip") != std::string::npos;
    EXPECT_EQ(told, 1);
}

}  // namespace
}  // namespace hp
