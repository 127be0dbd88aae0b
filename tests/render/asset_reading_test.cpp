// Reading the generated files: the atlas index and the WAV clips.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "render/sprite_atlas.h"
#include "render/wav_sound.h"

namespace hp {
namespace {

// Feeds the sprite index reader and the WAV reader small inputs made in the test and checks the
// exact result. Index JSON goes straight to framesOf, while wav() lays out a sound file byte by
// byte for WavSound::parse. Bad input has to throw in both readers, and a refused sound must also
// name its reason. A missing atlas folder gives an empty atlas, but a missing sound file throws.
TEST(SpriteFrames, ComeFromTheIndexInPictureFractionsWithTheirBorders) {
    const Json index = Json::parse(R"({"a": {"x": 0, "y": 10, "w": 50, "h": 30},
                                       "b": {"x": 50, "y": 0, "w": 50, "h": 40,
                                             "border": {"left": 4, "top": 5, "right": 6, "bottom": 7}}})");
    // In a 100 by 40 picture, a starts at 10/40 = 0.25 down and ends at 50/100 = 0.5 across and
    // (10 + 30)/40 = 1 down.
    const auto frames = SpriteAtlas::framesOf(index, 100, 40);
    const SpriteFrame& a = frames.at("a");
    EXPECT_EQ(a.uvMin, glm::vec2(0.0f, 0.25f));
    EXPECT_EQ(a.uvMax, glm::vec2(0.5f, 1.0f));
    EXPECT_EQ(a.size, glm::vec2(50, 30));
    EXPECT_FALSE(a.sliced());
    EXPECT_EQ(frames.at("b").border, glm::vec4(4, 5, 6, 7));
    EXPECT_TRUE(frames.at("b").sliced());

    // The first frame ends at 60 + 50 = 110, past the width of 100; the second has no width, and
    // the third has text for one.
    for (const char* bad :
         {R"({"c": {"x": 60, "y": 0, "w": 50, "h": 10}})", R"({"c": {"x": 0, "y": 0, "w": 0, "h": 10}})",
          R"({"c": {"x": 0, "y": 0, "w": "ten", "h": 10}})"})
        EXPECT_THROW(SpriteAtlas::framesOf(Json::parse(bad), 100, 40), std::exception) << bad;
}

TEST(SpriteFrames, AMissingAtlasIsEmptyAndFindsNothing) {
    const SpriteAtlas atlas = SpriteAtlas::load("/nonexistent-hidepoint-folder");
    EXPECT_TRUE(atlas.empty());
    EXPECT_EQ(atlas.find("button"), nullptr);
}

// A RIFF WAVE file with one format chunk, an unknown chunk and the samples.
std::vector<unsigned char> wav(int channels, int bits, const std::vector<unsigned char>& data) {
    std::vector<unsigned char> out;
    // Copies exactly four characters, so a shorter tag needs padding, as "fmt " has.
    auto text = [&](const char* s) { out.insert(out.end(), s, s + 4); };
    // Numbers go in lowest byte first, as RIFF stores them.
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(v >> (8 * i)));
    };
    auto u16 = [&](std::uint32_t v) {
        for (int i = 0; i < 2; ++i) out.push_back(static_cast<unsigned char>(v >> (8 * i)));
    };
    text("RIFF");
    u32(0);
    text("WAVE");
    text("fmt ");
    u32(16);
    u16(1);
    u16(static_cast<std::uint32_t>(channels));
    u32(8000);
    u32(8000u * static_cast<std::uint32_t>(channels * bits / 8));
    u16(static_cast<std::uint32_t>(channels * bits / 8));
    u16(static_cast<std::uint32_t>(bits));
    text("LIST");
    // The size says 3 but four bytes follow, since RIFF pads odd chunks. A reader that skips only
    // 3 would look for the data chunk one byte early.
    u32(3);
    out.insert(out.end(), {1, 2, 3, 0});  // odd size, padded
    text("data");
    u32(static_cast<std::uint32_t>(data.size()));
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

TEST(WavSounds, ReadSixteenAndEightBitPcm) {
    // Byte pairs are low byte first: ff ff is -1, 00 80 is -32768 and ff 7f is 32767.
    const WavSound stereo = WavSound::parse(wav(2, 16, {0x01, 0x00, 0xff, 0xff, 0x00, 0x80, 0xff, 0x7f}));
    EXPECT_EQ(stereo.channels, 2);
    EXPECT_EQ(stereo.sampleRate, 8000);
    EXPECT_EQ(stereo.samples, (std::vector<std::int16_t>{1, -1, -32768, 32767}));

    // Eight-bit samples are unsigned around 128, so 255 becomes (255 - 128) * 256 = 32512.
    const WavSound bytes = WavSound::parse(wav(1, 8, {0, 128, 255}));
    EXPECT_EQ(bytes.samples, (std::vector<std::int16_t>{-32768, 0, 32512}));
}

TEST(WavSounds, RefuseWhatTheyCannotPlayWithTheReason) {
    struct Case {
        std::vector<unsigned char> bytes;
        std::string reason;
    };
    std::vector<unsigned char> truncated = wav(1, 16, {1, 2, 3, 4});
    // The data chunk still claims 4 bytes, but 2 are left.
    truncated.resize(truncated.size() - 2);
    std::vector<unsigned char> notPcm = wav(1, 16, {1, 2});
    // Byte 20 is the low byte of the format tag: 12 bytes of RIFF header, then 8 of chunk tag and
    // size.
    notPcm[20] = 3;
    const std::vector<Case> cases{{{'R', 'I', 'F', 'F'}, "not a RIFF WAVE"},
                                  {truncated, "past the end"},
                                  {notPcm, "not PCM"},
                                  {wav(3, 16, {}), "mono and stereo"},
                                  {wav(1, 24, {}), "8- and 16-bit"}};
    for (const Case& c : cases) {
        try {
            WavSound::parse(c.bytes);
            ADD_FAILURE() << "read: " << c.reason;
        } catch (const WavError& e) {
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
        }
    }
    EXPECT_THROW(WavSound::read("/nonexistent-hidepoint.wav"), WavError);
}

}  // namespace
}  // namespace hp
