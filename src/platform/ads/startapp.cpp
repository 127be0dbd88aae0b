/*
 * Keeps one flag in an engine service for a loaded exit ad. A back press either spends it on a
 * full-screen ad, whose close sends the exit message, or has the simulation deliver the message
 * directly when nothing is loaded.
 */
#include "platform/ads/startapp.h"

#include "platform/ads/ad_simulation.h"

namespace hp::startapp {
namespace {

struct StartAppState : Service {
    explicit StartAppState(Engine&) {}
    bool loaded = false;
};

StartAppState& state() { return Engine::current().service<StartAppState>(); }

// As a message by name: every active component of the object that has the method.
void sendExitMessage(const std::string& objectName) {
    // Looked up by name when the message is sent, so an object gone by then gets nothing.
    GameObject* target = GameObject::find(objectName);
    if (!target) return;
    // Receivers are gathered before the first call, because a called method may add or destroy
    // components; the Ref then shows which are gone.
    std::vector<Ref<Component>> receivers;
    for (const auto& c : target->components())
        if (c->isActiveAndEnabled() && c->type().findMethod(StartAppWrapper::exitMessage, 0))
            receivers.emplace_back(c.get());
    for (const Ref<Component>& c : receivers)
        if (c) c->type().findMethod(StartAppWrapper::exitMessage, 0)->call(c.get(), Json::array());
}

}  // namespace

void StartAppWrapper::loadAd() {
    AdSimulation& sim = AdSimulation::current();
    sim.record(AdCall{"startapp", "interstitial", "load", ""});
    const AdOutcome outcome = sim.outcome("startapp", "interstitial");
    StartAppState& s = state();
    // A load without a fill keeps an earlier ad; two fills still make one ad.
    sim.deliverAfterLoad(outcome, {}, [&s, fill = sim.fills(outcome)] { s.loaded = s.loaded || fill; });
}

void StartAppWrapper::onBackPressed(const std::string& gameObjectName) {
    AdSimulation& sim = AdSimulation::current();
    sim.record(AdCall{"startapp", "interstitial", "backPressed", "", Json{{"object", gameObjectName}}});
    auto exit = [gameObjectName] { sendExitMessage(gameObjectName); };
    StartAppState& s = state();
    if (!s.loaded) return sim.deliver({}, exit);
    // Cleared before presenting, so the next back press needs another load to show an ad.
    s.loaded = false;
    // A closed exit ad leaves the game; one the system took away leaves the player where they were.
    sim.present(FullScreenAd{"startapp", "interstitial", "", {}, false,
                             [exit](AdEnding ending) {
                                 if (ending == AdEnding::closed) exit();
                             },
                             nullptr});
}

}  // namespace hp::startapp
