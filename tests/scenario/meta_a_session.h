#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/console.h"
#include "platform/engine.h"
#include "platform/profile_store.h"
#include "profile/spinReward.h"

namespace hp::scenario {

// One run of the game driven through the console on the real assets. The
// persistent timer object is made before the first screen loads, as the start
// scene makes it; profile values set before that are what the run starts from.
struct MetaSession {
    Engine engine;
    Console console{engine, 1.0f / 60};

    explicit MetaSession(std::unique_ptr<ProfileStore> profile = nullptr) : engine(std::move(profile)) {}

    Json run(const Json& command) {
        const Json answer = Json::parse(console.handleLine(command.dump()));
        EXPECT_EQ(answer.value("ok", false), true) << command.dump() << " -> " << answer.dump();
        return answer;
    }
    void load(const Json& scene) {
        if (!spinReward::Instance()) engine.create("Timers")->addComponent<spinReward>();
        run({{"op", "load"}, {"scene", scene}});
    }
    // Quarter seconds by default: countdowns then land on whole seconds exactly.
    void seconds(float s, float dt = 0.25f) { run({{"op", "frames"}, {"n", static_cast<int>(s / dt)}, {"dt", dt}}); }
    void frame() { run({{"op", "frames"}, {"n", 1}}); }
    Json click(const std::string& path) { return run({{"op", "click"}, {"path", path}}); }
    Json get(const char* component, const char* field, const std::string& path) {
        return run({{"op", "get"}, {"component", component}, {"field", field}, {"path", path}})["value"];
    }
    std::string text(const std::string& path) { return get("Text", "text", path).get<std::string>(); }
    float fill(const std::string& path) { return get("Image", "fillAmount", path).get<float>(); }
    bool interactable(const std::string& path) { return get("Button", "interactable", path).get<bool>(); }
    bool active(const std::string& path) { return run({{"op", "object"}, {"path", path}})["active"].get<bool>(); }
    int pref(const std::string& key) { return run({{"op", "prefs"}, {"key", key}})["value"].get<int>(); }
    bool hasPref(const std::string& key) { return run({{"op", "prefs"}, {"key", key}})["exists"].get<bool>(); }
    void setPref(const std::string& key, int value) { run({{"op", "prefs"}, {"key", key}, {"value", value}}); }
};

// The balance labels every menu carries along its top bar.
inline const std::string cashLabel = "/Canvas/TopBar/Cash/Text";
inline const std::string goldLabel = "/Canvas/TopBar/Gold/Text";
inline const std::string energyLabel = "/Canvas/TopBar/Energy/Text";
inline const std::string energyWait = "/Canvas/EnergyWait";

}  // namespace hp::scenario
