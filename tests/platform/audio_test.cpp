/*
 * Drives audio sources through a real engine, first with no device, where playback is simulated by
 * frame time and visible only through the log and isPlaying(), then with a recording backend that
 * shows the exact calls made. Time moves only when a test runs frames, so durations are exact and
 * need no waiting. Pausing, console commands, scene loading, disabling and destruction are each
 * checked for their effect on running sounds.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/console.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "support/temp_assets.h"

namespace hp {
namespace {

std::vector<std::string> logSince(std::uint64_t mark) {
    std::vector<std::string> lines;
    for (const Log::Line& line : processLog().since(mark)) lines.push_back(line.text);
    return lines;
}

int countOf(const std::vector<std::string>& lines, const std::string& text) {
    return static_cast<int>(std::count(lines.begin(), lines.end(), text));
}

// Members initialise in order, so the mark is taken after the engine is built and anything logged
// during its construction is left out.
struct AudioTest : ::testing::Test {
    Engine engine;
    std::uint64_t mark = processLog().lastNumber();

    AudioSource* source(const std::string& name, const std::string& clip, bool loop = false) {
        auto* s = engine.create(name)->addComponent<AudioSource>();
        s->clip = AudioClip{clip};
        s->loop = loop;
        return s;
    }
    void seconds(double t) {
        // Frames are 0.1 s long. Adding 0.5 before the cast rounds to the nearest count, so a
        // product just under a whole number loses no frame: seconds(0.7) runs 7.
        for (int i = 0; i < static_cast<int>(t * 10 + 0.5); ++i) engine.frame(0.1f);
    }
};

TEST_F(AudioTest, HeadlessPlaysAreLoggedAndOneShotsEndAfterASecond) {
    AudioSource* shot = source("Rifle", "shot_rifle");
    AudioSource* music = source("Music", "menu_theme", true);
    shot->play();
    music->play();
    shot->playOneShot(AudioClip{"shell_drop"});
    // The extra parentheses keep the commas in the braces from splitting the macro's arguments.
    // The missing device is reported once, ahead of the first play.
    EXPECT_EQ(logSince(mark), (std::vector<std::string>{"Audio: no device, running silent", "Audio: play shot_rifle",
                                                        "Audio: play menu_theme", "Audio: play shell_drop"}));
    EXPECT_TRUE(shot->isPlaying());

    seconds(0.5);
    shot->play();  // restarts its own sound; the one-shot goes on
    // The first play would have ended at 1.0 s. At 1.2 s only the restart at 0.5 s can still be
    // sounding, and 0.4 s later it has run 1.1 s and is over.
    seconds(0.7);
    EXPECT_TRUE(shot->isPlaying()) << "restarted 0.7 s ago";
    seconds(0.4);
    EXPECT_FALSE(shot->isPlaying());
    EXPECT_EQ(countOf(logSince(mark), "Audio: no device, running silent"), 1);

    seconds(30);
    EXPECT_TRUE(music->isPlaying()) << "a loop never ends";
    music->stop();
    EXPECT_FALSE(music->isPlaying());
}

TEST_F(AudioTest, GlobalPauseHoldsRunningAndNewSounds) {
    AudioSource* early = source("Early", "reload");
    early->play();
    seconds(0.5);
    AudioListener::pause = true;
    EXPECT_TRUE(AudioListener::pause);
    AudioSource* late = source("Late", "headShot");
    late->play();
    // These 100 frames add nothing to either sound: early stays at 0.5 s and late at zero, yet
    // both count as playing.
    seconds(10);
    EXPECT_TRUE(early->isPlaying());
    EXPECT_TRUE(late->isPlaying());

    AudioListener::pause = false;
    seconds(0.7);
    EXPECT_FALSE(early->isPlaying()) << "0.5 s before the pause and 0.7 s after";
    EXPECT_TRUE(late->isPlaying()) << "0.7 s of sound so far";
    seconds(0.4);
    EXPECT_FALSE(late->isPlaying());
}

TEST_F(AudioTest, ConsoleReachesThePauseAndTheSource) {
    Console console(engine, 1.0f / 60);
    // Sends one JSON command line and parses the reply. The commands name a component type but no
    // object, and the test creates just one AudioSource.
    auto run = [&](const char* line) { return Json::parse(console.handleLine(line)); };
    source("Sniper", "sniper_shot");

    EXPECT_EQ(run(R"({"op":"set","component":"AudioListener","field":"pause","value":true})")["ok"], true);
    EXPECT_TRUE(engine.service<AudioSystem>().paused());
    EXPECT_EQ(run(R"({"op":"get","component":"AudioListener","field":"pause"})")["value"], true);
    // The field takes a boolean, so the string is refused and the earlier true stays in force.
    EXPECT_EQ(run(R"({"op":"set","component":"AudioListener","field":"pause","value":"off"})")["ok"], false);
    EXPECT_TRUE(engine.service<AudioSystem>().paused()) << "a refused value changes nothing";

    EXPECT_EQ(run(R"({"op":"call","component":"AudioSource","method":"isPlaying"})")["value"], false);
    run(R"({"op":"call","component":"AudioSource","method":"play"})");
    // The pause still holds here, so a source counts as playing even though its sound cannot
    // advance.
    EXPECT_EQ(run(R"({"op":"call","component":"AudioSource","method":"isPlaying"})")["value"], true);
    run(R"({"op":"call","component":"AudioSource","method":"playOneShot","arg":"click"})");
    EXPECT_EQ(countOf(logSince(mark), "Audio: play click"), 1);
}

TEST_F(AudioTest, PlayOnAwakePlaysWhenTheSourceComesOnAndDisablingStopsIt) {
    testing::TempAssets assets;
    assets.scene("Menu", R"({"scene": "Menu", "objects": [
        {"name": "Music", "components": [{"type": "AudioSource", "fields": {"clip": "menu_theme", "loop": true}}]},
        {"name": "Click", "components": [{"type": "AudioSource", "fields": {"clip": "click", "playOnAwake": false}}]},
        {"name": "Silent", "components": [{"type": "AudioSource"}]},
        {"name": "Later", "active": false, "components": [{"type": "AudioSource", "fields": {"clip": "door"}}]}]})");
    engine.scenes().setAssetDirectory(assets.dir());
    engine.scenes().loadNow(std::string("Menu"), engine);

    EXPECT_EQ(countOf(logSince(mark), "Audio: play menu_theme"), 1);
    EXPECT_EQ(countOf(logSince(mark), "Audio: play click"), 0);
    // The two lines are the missing-device notice and menu_theme. A source without a clip is
    // skipped quietly when it comes on, whereas an explicit play() without one logs a message.
    EXPECT_EQ(logSince(mark).size(), 2u) << "the silent source says nothing";
    GameObject::find("Music")->getComponent<AudioSource>()->setEnabled(false);
    EXPECT_FALSE(GameObject::find("Music")->getComponent<AudioSource>()->isPlaying());

    GameObject* later = engine.scenes().active().findRoot("Later");
    later->setActive(true);
    EXPECT_TRUE(later->getComponent<AudioSource>()->isPlaying());
    GameObject* copy = engine.instantiate(*later);
    EXPECT_TRUE(copy->getComponent<AudioSource>()->isPlaying()) << "a copy comes on with its clip";
    // One play came from activating the original and one from its copy, which was made while the
    // original was active.
    EXPECT_EQ(countOf(logSince(mark), "Audio: play door"), 2);
}

// Stands in for a sound device, recording what it is asked to do.
struct RecordingBackend : AudioBackend {
    struct Play {
        std::string clip;
        float volume;
        bool loop;
        // Memberwise equality lets whole play lists be compared. Volumes must match exactly, which
        // works because both sides come from the same float literals.
        bool operator==(const Play&) const = default;
    };
    std::vector<Play> plays;
    std::vector<VoiceId> stops;
    // Voices leave this set only through stop(); even a one-shot never ends by itself, so an empty
    // set means each voice was stopped explicitly.
    std::set<VoiceId> sounding;
    bool paused = false;

    VoiceId play(const AudioClip& clip, float volume, bool loop) override {
        plays.push_back({clip.name, volume, loop});
        // Ids follow the number of plays, so the first voice is 1 and no id is reused after a
        // stop.
        const auto voice = static_cast<VoiceId>(plays.size());
        sounding.insert(voice);
        return voice;
    }
    void stop(VoiceId voice) override {
        stops.push_back(voice);
        sounding.erase(voice);
    }
    bool isPlaying(VoiceId voice) const override { return sounding.count(voice) != 0; }
    void setPaused(bool on) override { paused = on; }
};

TEST_F(AudioTest, SourcesDriveAPluggedInBackend) {
    AudioListener::pause = true;
    auto owned = std::make_unique<RecordingBackend>();
    // Taken before ownership moves to the audio system; the reference stays valid only while that
    // system keeps this backend.
    RecordingBackend& device = *owned;
    engine.service<AudioSystem>().setBackend(std::move(owned));
    EXPECT_TRUE(device.paused) << "a new device starts with the pause in force";
    AudioListener::pause = false;
    EXPECT_FALSE(device.paused);

    AudioSource* music = source("Music", "theme", true);
    music->volume = 0.4f;
    music->play();
    music->play();
    music->volume = 3;
    music->playOneShot(AudioClip{"sting"});
    music->mute = true;
    music->playOneShot(AudioClip{"sting"});
    // The four plays are voices 1 to 4. The second play() stops voice 1, the volume of 3 is
    // limited to 1, and muting sends 0 but still starts a voice.
    EXPECT_EQ(device.plays,
              (std::vector<RecordingBackend::Play>{
                  {"theme", 0.4f, true}, {"theme", 0.4f, true}, {"sting", 1, false}, {"sting", 0, false}}));
    EXPECT_EQ(device.stops, std::vector<VoiceId>{1}) << "play() restarts the source's own sound";

    music->stop();
    // Voices 2, 3 and 4 were sounding, so stop() ends the one-shots as well as the source's own
    // sound.
    EXPECT_TRUE(device.sounding.empty());
    EXPECT_FALSE(music->isPlaying());

    music->clip = AudioClip{};
    music->play();
    EXPECT_EQ(device.plays.size(), 4u);
    EXPECT_EQ(logSince(mark).back(), "Audio: /Music has no clip to play");

    // The clip is restored first, so the refusals below can only come from the source being
    // disabled.
    music->clip = AudioClip{"theme"};
    music->setEnabled(false);
    music->play();
    music->playOneShot(AudioClip{"sting"});
    EXPECT_EQ(device.plays.size(), 4u);
    EXPECT_EQ(logSince(mark).back(), "Audio: /Music is disabled and cannot play");

    music->setEnabled(true);
    music->play();
    engine.destroy(music->gameObject());
    // Runs a frame before checking, so the silence is expected by the end of that frame, not at
    // the destroy() call itself.
    engine.frame(0.1f);
    EXPECT_TRUE(device.sounding.empty()) << "a destroyed source falls silent";
}

}  // namespace
}  // namespace hp
