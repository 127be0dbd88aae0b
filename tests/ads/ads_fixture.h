#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ads/ad_simulation.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "support/ad_screen.h"

namespace hp::testing {

// An engine with the simulated ad SDKs, and readers of what the game did.
struct AdsFixture : ::testing::Test {
    Engine engine;
    AdSimulation& sim = engine.service<AdSimulation>();
    std::uint64_t logMark = engine.log().lastNumber();

    static constexpr float frameTime = 1.0f / 60.0f;

    void set(const char* network, const char* kind, const char* settings) {
        sim.configure(network, kind, Json::parse(settings));
    }

    // A component whose designer values are set before its creation hook runs.
    template <class T, class Configure>
    T* make(const char* name, Configure configure) {
        GameObject* object = Engine::current().create(name);
        object->setActive(false);
        T* component = object->addComponent<T>();
        configure(*component);
        object->setActive(true);
        return component;
    }

    // Log lines since the last call (or the start of the test).
    std::vector<std::string> newLog() {
        std::vector<std::string> out;
        for (const Log::Line& line : engine.log().since(logMark)) out.push_back(line.text);
        logMark = engine.log().lastNumber();
        return out;
    }

    // Calls made into one network since the start, as "kind op unit".
    std::vector<std::string> calls(const std::string& network, const std::string& op = "") const {
        std::vector<std::string> out;
        for (const AdCall& call : sim.calls())
            if (call.network == network && (op.empty() || call.op == op))
                out.push_back(call.kind + " " + call.op + " " + call.unit);
        return out;
    }

    // The newest call of that network, kind and op; an empty one when there is none.
    AdCall lastCall(const std::string& network, const std::string& kind, const std::string& op) const {
        for (auto it = sim.calls().rbegin(); it != sim.calls().rend(); ++it)
            if (it->network == network && it->kind == kind && it->op == op) return *it;
        return AdCall{};
    }

    void frames(int n, float dt = frameTime) {
        for (int i = 0; i < n; ++i) Engine::current().frame(dt);
    }

    // The player watches the full-screen ad in front to its end and closes it.
    void closeAd() { watchAndClose(Engine::current()); }
};

}  // namespace hp::testing
