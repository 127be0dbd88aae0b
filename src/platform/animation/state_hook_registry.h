#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/animation/state_machine_behaviour.h"
#include "platform/reflect.h"

namespace hp {

// A state hook type that controllers name: how to make one and its designer
// fields (a hook gives them with `static void reflect(Record<T>& r)`).
struct StateHookType {
    std::string name;
    std::unique_ptr<StateMachineBehaviour> (*create)() = nullptr;
    void* (*self)(StateMachineBehaviour&) = nullptr;  // the hook as its own type, for its fields
    const void* (*constSelf)(const StateMachineBehaviour&) = nullptr;
    const std::vector<FieldInfo>* fields = nullptr;

    const FieldInfo* findField(std::string_view fieldName) const;
    // A new hook with the prototype's designer values, references moved along `remap`.
    std::unique_ptr<StateMachineBehaviour> clone(const StateMachineBehaviour& prototype, const Remap& remap) const;
};

class StateHookRegistry {
public:
    static StateHookRegistry& instance();
    StateHookType& add(std::string name);
    const StateHookType* find(std::string_view name) const;

private:
    std::vector<std::unique_ptr<StateHookType>> types_;
};

template <class T>
const std::vector<FieldInfo>& stateHookFields() {
    if constexpr (Reflectable<T>) {
        return Record<T>::info();
    } else {
        static const std::vector<FieldInfo> none;
        return none;
    }
}

template <class T>
const StateHookType& registerStateHook(std::string name) {
    static_assert(std::is_base_of_v<StateMachineBehaviour, T>, "a state hook derives from StateMachineBehaviour");
    StateHookType& type = StateHookRegistry::instance().add(std::move(name));
    type.create = []() -> std::unique_ptr<StateMachineBehaviour> { return std::make_unique<T>(); };
    type.self = [](StateMachineBehaviour& hook) -> void* { return static_cast<T*>(&hook); };
    type.constSelf = [](const StateMachineBehaviour& hook) -> const void* { return static_cast<const T*>(&hook); };
    type.fields = &stateHookFields<T>();
    return type;
}

}  // namespace hp

#define HP_STATE_HOOK(T) \
    static const ::hp::StateHookType& hp_state_hook_##T [[maybe_unused]] = ::hp::registerStateHook<T>(#T)
