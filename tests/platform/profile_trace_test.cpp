/*
 * Feeds a ProfileStore changes under a hand-set clock and checks the JSON lines its trace leaves
 * in a file. The fixture makes a temporary folder per test, at() moves the time that the store
 * reads through clock(), and lines() parses the file back, one value per line.
 */
#include "platform/profile_trace.h"

#include <unistd.h>

#include <algorithm>
#include <fstream>

#include <gtest/gtest.h>

#include "platform/profile_store.h"
#include "platform/reflect.h"

namespace hp {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

class ProfileTraceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the final name over the X characters, so it needs a writable buffer, and
        // dir_ takes the path only after the call.
        std::string pattern = (fs::temp_directory_path() / "hp-trace-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::vector<Json> lines() const {
        std::vector<Json> parsed;
        std::ifstream in(file());
        for (std::string line; std::getline(in, line);) parsed.push_back(Json::parse(line));
        return parsed;
    }
    fs::path file() const { return dir_ / "trace.jsonl"; }
    void at(std::chrono::milliseconds ms) { now_ = ProfileStore::Clock::time_point(ms); }
    ProfileStore::Now clock() {
        // Captures the fixture, not a time, so a store already built sees later calls of at().
        return [this] { return now_; };
    }

    fs::path dir_;
    ProfileStore::Clock::time_point now_{};
};

TEST_F(ProfileTraceTest, TellsWhatTheStoreHeldThenEachChangeItTookAndEachSaveAtTheirTimes) {
    auto backend = std::make_unique<InMemoryProfileBackend>();
    const ProfileChange stored[] = {{"cash", ProfileValue::ofInt(-5)}, {"sensitvity", ProfileValue::ofFloat(0.5f)}};
    backend->write(stored);
    at(1000ms);
    ProfileStore store(std::move(backend), clock());
    store.traceTo(ProfileTrace::open(file()));

    at(1500ms);
    store.setInt("cash", 497);
    store.setInt("cash", 497);  // no change, no line
    at(1600ms);
    store.setFloat("sensitvity", 0.75f);
    at(2500ms);
    store.tick();

    const std::vector<Json> trace = lines();
    ASSERT_EQ(trace.size(), 4u);
    Json loaded = trace[0]["loaded"];
    // Sorted because the order of the loaded entries is not part of what is checked.
    std::sort(loaded.begin(), loaded.end());
    EXPECT_EQ(trace[0]["t"], 1'000'000'000);
    // Values are written as unsigned 32-bit patterns: -5 becomes 4294967296 - 5 = 4294967291, and
    // 0.5f has the bits 0x3F000000 = 1056964608. The number before them is 0 for an int and 1 for
    // a float.
    EXPECT_EQ(loaded, Json::parse(R"([["cash",0,4294967291],["sensitvity",1,1056964608]])"));
    EXPECT_EQ(trace[1], Json::parse(R"({"t":1500000000,"set":["cash",0,497]})"));
    EXPECT_EQ(trace[2], Json::parse(R"({"t":1600000000,"set":["sensitvity",1,1061158912]})"));
    EXPECT_EQ(trace[3], Json::parse(R"({"t":2500000000,"saved":1})"));
}

TEST_F(ProfileTraceTest, AFileThatCannotBeOpenedGivesNoTraceAndTheStoreGoesOn) {
    EXPECT_EQ(ProfileTrace::open(dir_ / "no such folder" / "trace.jsonl"), nullptr);
    auto store = ProfileStore::inMemory();
    store->traceTo(nullptr);
    store->setInt("cash", 1);
    store->flush();
    EXPECT_EQ(store->getInt("cash"), 1);
    EXPECT_EQ(store->writes(), 1u);
}

}  // namespace
}  // namespace hp
