#include "platform/ui/key_control.h"

#include <algorithm>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/ui/event_system.h"
#include "platform/ui/slider.h"

namespace hp {
namespace {

// Reads the frame's keys right after the input latch, beside the fingers, so
// a key and a finger reach a control at the same point of the frame.
class KeyControls : public Service {
public:
    explicit KeyControls(Engine& engine) {
        engine.inputPass.push_back([this, &engine] {
            EventSystem& events = engine.service<EventSystem>();
            // Most frames no key moves: then no control has anything to act on.
            if (engine.input().anyKeyDownOrUp()) apply(events);
        });
    }
    void add(KeyControl* control) { controls_.emplace_back(control); }
    void remove(KeyControl* control) {
        std::erase_if(controls_, [&](const Ref<KeyControl>& c) { return !c || c.get() == control; });
    }

private:
    void apply(EventSystem& events) {
        // A press may hide or show controls, so the controls that have a key
        // to act on are picked before any acts.
        acting_.clear();
        for (const Ref<KeyControl>& c : controls_)
            if (KeyControl* control = c.get(); control && hasKeyToActOn(*control)) acting_.push_back(c);
        for (const Ref<KeyControl>& c : acting_)
            if (KeyControl* control = c.get(); control && control->isActiveAndEnabled()) press(*control, events);
    }
    static bool hasKeyToActOn(const KeyControl& control) {
        for (int key : control.keys)
            if (Input::getKeyDown(key) || Input::getKeyUp(key)) return true;
        return (control.increaseKey && Input::getKeyDown(control.increaseKey)) ||
               (control.decreaseKey && Input::getKeyDown(control.decreaseKey));
    }
    static void press(KeyControl& control, EventSystem& events) {
        GameObject& target = *control.gameObject();
        for (int key : control.keys) {
            if (Input::getKeyDown(key)) events.pointerDown(target, KeyControl::pointerFor(key));
            if (Input::getKeyUp(key)) events.pointerUp(&target, KeyControl::pointerFor(key));
        }
        Slider* slider = target.getComponent<Slider>();
        if (!slider || !slider->isInteractable()) return;
        if (control.increaseKey && Input::getKeyDown(control.increaseKey)) slider->value = slider->value + control.step;
        if (control.decreaseKey && Input::getKeyDown(control.decreaseKey)) slider->value = slider->value - control.step;
    }

    std::vector<Ref<KeyControl>> controls_;
    std::vector<Ref<KeyControl>> acting_;  // kept between frames for its storage
};

}  // namespace

HP_COMPONENT(KeyControl);

void KeyControl::reflect(Reflect<KeyControl>& r) {
    r.field("keys", &KeyControl::keys)
        .field("increaseKey", &KeyControl::increaseKey)
        .field("decreaseKey", &KeyControl::decreaseKey)
        .field("step", &KeyControl::step);
}

void KeyControl::onEnable() { Engine::current().service<KeyControls>().add(this); }

void KeyControl::onDisable() {
    if (auto* controls = Engine::current().findService<KeyControls>()) controls->remove(this);
}

}  // namespace hp
