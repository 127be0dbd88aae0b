// Checks the atlas and the sound clips that hp_artgen and hp_soundgen made
// at build time against the asset catalogue.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include <stb/stb_image.h>

#include "platform/asset_catalogue.h"

#ifndef HP_GENERATED_ASSET_DIR
#error "HP_GENERATED_ASSET_DIR must name the folder that the hp_assets target fills"
#endif

namespace hp {
namespace {

namespace fs = std::filesystem;
const fs::path generated = HP_GENERATED_ASSET_DIR;

// A sprite's place in the atlas in pixels, with y counted downwards from the top row.
struct Rect {
    int x, y, w, h;
};

// The atlas picture (RGBA) and its index, loaded once.
class Atlas {
public:
    // Throws when either file is missing or unreadable, so a failed asset build shows up as an
    // error that names the folder. The picture is always expanded to four channels, whatever the
    // file holds, and the pixel arithmetic below relies on that. The unique_ptr frees the
    // decoder's buffer even if the copy throws.
    Atlas() {
        std::ifstream in(generated / "atlas.json");
        if (!in) throw std::runtime_error("no atlas.json in " + generated.string());
        index_ = nlohmann::json::parse(in);
        int channels = 0;
        std::unique_ptr<unsigned char, void (*)(void*)> data(
            stbi_load((generated / "atlas.png").string().c_str(), &w_, &h_, &channels, 4), stbi_image_free);
        if (!data) throw std::runtime_error("cannot read atlas.png in " + generated.string());
        pixels_.assign(data.get(), data.get() + static_cast<std::size_t>(w_) * h_ * 4);
    }

    int width() const { return w_; }
    int height() const { return h_; }
    const nlohmann::json& sprites() const { return index_.at("sprites"); }
    // An unknown name throws from at(), so tests that may meet a missing sprite check contains()
    // first.
    Rect rect(const std::string& name) const {
        const nlohmann::json& s = sprites().at(name);
        return {s.at("x"), s.at("y"), s.at("w"), s.at("h")};
    }
    // Does no range check: the caller must keep x and y inside the picture, as rectangles that
    // passed the index test do.
    const unsigned char* pixel(int x, int y) const { return &pixels_[(static_cast<std::size_t>(y) * w_ + x) * 4]; }

    // Mean premultiplied RGBA over a grid of cells covering the sprite.
    std::vector<float> signature(const std::string& name, int cells) const {
        const Rect r = rect(name);
        std::vector<float> sums(static_cast<std::size_t>(cells) * cells * 4, 0.0f);
        std::vector<int> counts(static_cast<std::size_t>(cells) * cells, 0);
        for (int y = 0; y < r.h; ++y) {
            for (int x = 0; x < r.w; ++x) {
                const unsigned char* p = pixel(r.x + x, r.y + y);
                // Scales the position to a cell number by whole-number division. For a sprite 100
                // wide and 8 cells, x = 99 gives 792 / 100 = 7, so the last pixel still falls into
                // the last cell.
                const std::size_t cell = static_cast<std::size_t>(y * cells / r.h) * cells + x * cells / r.w;
                // Weights colour by alpha, so that the hidden colour of transparent pixels cannot
                // make two sprites look different.
                for (int c = 0; c < 3; ++c) sums[cell * 4 + c] += p[c] * p[3] / 255.0f;
                sums[cell * 4 + 3] += p[3];
                ++counts[cell];
            }
        }
        // A sprite smaller than the grid leaves some cells without pixels; dividing by at least 1
        // keeps those at 0.
        for (std::size_t i = 0; i < sums.size(); ++i) sums[i] /= static_cast<float>(std::max(1, counts[i / 4]));
        return sums;
    }

private:
    nlohmann::json index_;
    int w_ = 0, h_ = 0;
    std::vector<unsigned char> pixels_;
};

const Atlas& atlas() {
    // Loaded on first use inside a test, so a load error is reported as that test's failure. If
    // construction throws, the next call tries again.
    static const Atlas loaded;
    return loaded;
}

// Averages the absolute differences entry by entry. Both lists must have the same length and must
// not be empty.
float meanDifference(const std::vector<float>& a, const std::vector<float>& b) {
    float sum = 0;
    for (std::size_t i = 0; i < a.size(); ++i) sum += std::abs(a[i] - b[i]);
    return sum / static_cast<float>(a.size());
}

TEST(GeneratedAtlas, IndexHoldsExactlyTheCatalogueSpritesInsideThePicture) {
    const Atlas& a = atlas();
    std::set<std::string> indexed;
    for (const auto& [name, entry] : a.sprites().items()) indexed.insert(name);
    // Comparing sets catches both a catalogue sprite missing from the atlas and a leftover one
    // that the catalogue does not name.
    EXPECT_EQ(indexed, std::set<std::string>(spriteNames().begin(), spriteNames().end()));
    for (const std::string& name : spriteNames()) {
        // The set comparison has already reported a missing name; skipping it here keeps rect()
        // from throwing and hiding the checks of the other sprites.
        if (!a.sprites().contains(name)) continue;
        const Rect r = a.rect(name);
        EXPECT_TRUE(r.w > 0 && r.h > 0 && r.x >= 0 && r.y >= 0 && r.x + r.w <= a.width() && r.y + r.h <= a.height())
            << name << " at " << r.x << "," << r.y << " " << r.w << "x" << r.h;
        const nlohmann::json& entry = a.sprites().at(name);
        if (entry.contains("border")) {
            const nlohmann::json& b = entry.at("border");
            // Strictly less, so that at least one pixel remains between the borders to be
            // stretched.
            EXPECT_LT(b.at("left").get<int>() + b.at("right").get<int>(), r.w) << name;
            EXPECT_LT(b.at("top").get<int>() + b.at("bottom").get<int>(), r.h) << name;
        }
    }
}

TEST(GeneratedAtlas, NineSliceFramesCarryABorder) {
    for (const char* name : {"panel", "panel_offer", "button", "bar_back", "bar_fill", "health_bar_back", "health_bar_fill",
                             "slider_track"}) {
        EXPECT_TRUE(atlas().sprites().at(name).contains("border")) << name;
    }
}

TEST(GeneratedAtlas, SpriteRectanglesDoNotOverlap) {
    const std::vector<std::string>& names = spriteNames();
    for (std::size_t i = 0; i < names.size(); ++i) {
        for (std::size_t j = i + 1; j < names.size(); ++j) {
            const Rect a = atlas().rect(names[i]), b = atlas().rect(names[j]);
            // Two rectangles are apart if one ends where the other begins or earlier, in either
            // direction. Sprites that touch are fine: one at x 0 with width 10 and one at x 10 do
            // not overlap.
            const bool apart = a.x + a.w <= b.x || b.x + b.w <= a.x || a.y + a.h <= b.y || b.y + b.h <= a.y;
            EXPECT_TRUE(apart) << names[i] << " overlaps " << names[j];
        }
    }
}

TEST(GeneratedAtlas, EverySpriteShowsSomething) {
    for (const std::string& name : spriteNames()) {
        const Rect r = atlas().rect(name);
        int visible = 0;
        // A pixel counts as visible from an alpha of 64, about a quarter of full, and one in
        // twenty must reach it. A 64 by 64 sprite needs 204 of its 4096 pixels.
        for (int y = 0; y < r.h; ++y) {
            for (int x = 0; x < r.w; ++x) visible += atlas().pixel(r.x + x, r.y + y)[3] >= 64;
        }
        EXPECT_GE(visible, r.w * r.h / 20) << name << " is nearly blank";
    }
}

TEST(GeneratedAtlas, SpritesAreClearlyDifferentFromEachOther) {
    const std::vector<std::string>& names = spriteNames();
    std::vector<std::vector<float>> signatures;
    // Eight by eight cells with four channels give 256 numbers per sprite, so sprites of different
    // sizes can be compared. The average gap must exceed 4 on the scale of 0 to 255.
    for (const std::string& name : names) signatures.push_back(atlas().signature(name, 8));
    for (std::size_t i = 0; i < names.size(); ++i) {
        for (std::size_t j = i + 1; j < names.size(); ++j) {
            EXPECT_GT(meanDifference(signatures[i], signatures[j]), 4.0f) << names[i] << " looks like " << names[j];
        }
    }
}

enum class Kind { cash, gold, energy };

// Cash segments are green, gold ones yellow, energy ones blue.
Kind kindOfColour(const unsigned char* p) {
    // Blue is tested first, then a red clearly stronger than blue means gold, and whatever is left
    // counts as cash. For example, 255, 200, 40 is gold because 255 exceeds 40 + 60, while 60,
    // 180, 70 falls through to cash.
    if (p[2] > p[0] && p[2] > p[1]) return Kind::energy;
    return p[0] > p[2] + 60 ? Kind::gold : Kind::cash;
}

TEST(GeneratedAtlas, WheelSegmentsShowThePrizesInLotteryOrder) {
    // Segment k covers the wheel angles [45(k-1), 45k) clockwise from the top.
    const Kind order[] = {Kind::cash, Kind::gold, Kind::energy, Kind::cash, Kind::gold, Kind::cash, Kind::energy, Kind::gold};
    const Rect r = atlas().rect("wheel");
    for (int k = 0; k < 8; ++k) {
        // Samples the middle of each segment, 22.5 degrees past its start, well away from the
        // dividing lines. Here k counts from 0, so k = 0 is segment 1.
        const float angle = (45.0f * k + 22.5f) * 3.14159265f / 180.0f;
        const int x = r.x + r.w / 2 + static_cast<int>(std::sin(angle) * r.w * 0.3f);
        // Picture rows run downwards, so the cosine is subtracted to make angle 0 point up. For k
        // = 2 the angle is 112.5 degrees, and on a wheel 200 pixels wide and high the sample lies
        // 55 right of and 22 below the centre.
        const int y = r.y + r.h / 2 - static_cast<int>(std::cos(angle) * r.h * 0.3f);
        EXPECT_EQ(kindOfColour(atlas().pixel(x, y)), order[k]) << "segment " << k + 1;
    }
}

// A 16-bit PCM WAV file, read strictly.
struct Clip {
    int rate = 0, channels = 0, bits = 0;
    std::vector<float> samples;
    // Every sample counts as one moment, which is right for mono clips, and the format test
    // requires those. A clip with no rate read gives 0 instead of a division by zero.
    float seconds() const { return rate ? static_cast<float>(samples.size()) / rate : 0; }
};

// Reads a little-endian number by starting at its highest byte. The bytes 44 AC 00 00 in hex give
// 44100. The cast keeps bytes above 127 from turning negative, and at() throws when a damaged file
// ends too early.
std::uint32_t le(const std::vector<char>& b, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b.at(at + i));
    return v;
}

Clip readWav(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A file that cannot be opened reads as empty and is rejected here as well.
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        throw std::runtime_error(file.string() + " is not a WAV file");
    }
    Clip clip;
    // Walks the chunks that follow the 12-byte header. Each starts with a four-letter id and a
    // four-byte size, so its content begins at at + 8; chunks of other kinds are stepped over.
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::string id(bytes.data() + at, 4);
        const std::uint32_t size = le(bytes, at + 4, 4);
        if (id == "fmt ") {
            clip.channels = static_cast<int>(le(bytes, at + 10, 2));
            clip.rate = static_cast<int>(le(bytes, at + 12, 4));
            clip.bits = static_cast<int>(le(bytes, at + 22, 2));
        } else if (id == "data") {
            for (std::size_t i = 0; i + 1 < size; i += 2) {
                // The cast to a signed 16-bit value restores negative samples: hex 8000 becomes
                // -32768 and then -1.0. Samples therefore lie from -1 up to just below 1.
                clip.samples.push_back(static_cast<std::int16_t>(le(bytes, at + 8 + i, 2)) / 32768.0f);
            }
        }
        at += 8 + size;
    }
    return clip;
}

const std::map<std::string, Clip>& clips() {
    // Reads all clips on first use and keeps them, so one unreadable file throws in whichever
    // sound test asks first.
    static const std::map<std::string, Clip> loaded = [] {
        std::map<std::string, Clip> out;
        for (const std::string& name : soundNames()) out[name] = readWav(generated / "sounds" / (name + ".wav"));
        return out;
    }();
    return loaded;
}

struct DurationRule {
    const char* prefix;
    float minSeconds, maxSeconds;
};

// Each row covers every sound whose name starts with its prefix. The first match wins, so a longer
// prefix that begins like a shorter one must be placed above it.
constexpr DurationRule durations[] = {
    {"shot_rifle_", 0.2f, 0.8f}, {"shot_sniper_", 0.6f, 1.8f}, {"shot_minigun", 0.3f, 0.8f}, {"reload", 0.8f, 2.0f},
    {"explosion", 1.5f, 3.0f},   {"grenade", 0.6f, 1.5f},      {"hit_body", 0.1f, 0.5f},     {"hit_head", 0.15f, 0.6f},
    {"ricochet", 0.4f, 1.0f},    {"click", 0.02f, 0.15f},      {"coin", 0.2f, 0.8f},         {"spin_tick", 0.01f, 0.1f},
    {"prize", 0.8f, 2.0f},       {"shield", 0.5f, 1.5f},       {"drone", 1.0f, 4.0f},        {"vehicle_engine", 1.0f, 4.0f},
    {"menu_music", 8.0f, 16.0f},
};

const DurationRule* durationFor(const std::string& name) {
    for (const DurationRule& rule : durations) {
        if (name.starts_with(rule.prefix)) return &rule;
    }
    // The duration test fails on null, so a new sound in the catalogue needs a matching row in the
    // table.
    return nullptr;
}

float rms(const std::vector<float>& s) {
    // Summed in double so that many small squares are not lost in a long clip.
    double sum = 0;
    for (float v : s) sum += static_cast<double>(v) * v;
    return s.empty() ? 0.0f : static_cast<float>(std::sqrt(sum / s.size()));
}

TEST(GeneratedSounds, EveryClipIsMono16Bit44kWithinItsDurationAudibleAndUnclipped) {
    for (const std::string& name : soundNames()) {
        const Clip& clip = clips().at(name);
        EXPECT_EQ(clip.rate, 44100) << name;
        EXPECT_EQ(clip.channels, 1) << name;
        EXPECT_EQ(clip.bits, 16) << name;
        const DurationRule* rule = durationFor(name);
        // Has to be an ASSERT because the next lines read through the pointer.
        ASSERT_NE(rule, nullptr) << "no expected duration for " << name;
        EXPECT_GE(clip.seconds(), rule->minSeconds) << name;
        EXPECT_LE(clip.seconds(), rule->maxSeconds) << name;
        EXPECT_GT(rms(clip.samples), 0.02f) << name << " is nearly silent";
        float peak = 0;
        for (float v : clip.samples) peak = std::max(peak, std::abs(v));
        EXPECT_LT(peak, 0.99f) << name << " reaches full scale";
    }
}

TEST(GeneratedSounds, LoopsRunFromTheirEndIntoTheirStartWithoutAJump) {
    for (const SoundEntry& entry : soundCatalogue()) {
        if (entry.use != SoundUse::loop) continue;
        const std::vector<float>& s = clips().at(entry.name).samples;
        ASSERT_GT(s.size(), 2u) << entry.name;
        std::vector<float> steps;
        for (std::size_t i = 1; i < s.size(); ++i) steps.push_back(std::abs(s[i] - s[i - 1]));
        std::sort(steps.begin(), steps.end());
        // The step that 99.9 percent of the sample-to-sample changes do not exceed. A clip of
        // 44100 samples has 44099 steps and takes the one at index 44054, so the 44 sharpest
        // cannot loosen the limit. The jump from the last sample back to the first must be no
        // larger.
        const float usual = steps[steps.size() * 999 / 1000];
        EXPECT_LE(std::abs(s.front() - s.back()), usual) << entry.name << " clicks where it repeats";
    }
}

// Loudness over the first 400 ms in 20 ms frames, plus the zero-crossing rate
// of the first 100 ms as a rough measure of brightness.
std::vector<float> shotSignature(const Clip& clip) {
    // 20 ms at 44100 samples a second.
    const std::size_t frame = 882;
    std::vector<float> out;
    for (std::size_t f = 0; f < 20; ++f) {
        // Both ends are held within the clip, so frames past its end are empty and count as
        // silence. Every signature thus has 22 entries, and any two can be compared.
        const std::size_t from = std::min(clip.samples.size(), f * frame), to = std::min(clip.samples.size(), from + frame);
        out.push_back(rms(std::vector<float>(clip.samples.begin() + from, clip.samples.begin() + to)));
    }
    int crossings = 0;
    for (std::size_t i = 1; i < std::min<std::size_t>(clip.samples.size(), 4410); ++i) {
        // Adds one whenever two neighbouring samples lie on different sides of zero.
        crossings += (clip.samples[i] >= 0) != (clip.samples[i - 1] >= 0);
    }
    out.push_back(crossings / 4410.0f);
    // Divided by 4 so that length does not outweigh the loudness entries: a shot of 1.8 seconds
    // adds 0.45.
    out.push_back(clip.seconds() / 4);
    return out;
}

TEST(GeneratedSounds, EveryWeaponHasItsOwnShot) {
    std::vector<std::string> shots;
    for (const std::string& name : soundNames()) {
        if (name.starts_with("shot_")) shots.push_back(name);
    }
    // Pins the number of weapon sounds, so adding a weapon means changing it here. Fourteen shots
    // make 91 pairs.
    ASSERT_EQ(shots.size(), 14u);
    for (std::size_t i = 0; i < shots.size(); ++i) {
        for (std::size_t j = i + 1; j < shots.size(); ++j) {
            const float d = meanDifference(shotSignature(clips().at(shots[i])), shotSignature(clips().at(shots[j])));
            // The average runs over 22 entries, so two shots must differ by more than 0.11 in
            // total.
            EXPECT_GT(d, 0.005f) << shots[i] << " sounds like " << shots[j];
        }
    }
}

}  // namespace
}  // namespace hp
