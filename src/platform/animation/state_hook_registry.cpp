/*
 * Keeps state hook types by name and builds new hooks from a prototype's reflected fields.
 */
#include "platform/animation/state_hook_registry.h"

namespace hp {

const FieldInfo* StateHookType::findField(std::string_view fieldName) const {
    for (const FieldInfo& f : *fields)
        if (f.name == fieldName) return &f;
    return nullptr;
}

std::unique_ptr<StateMachineBehaviour> StateHookType::clone(const StateMachineBehaviour& prototype,
                                                            const Remap& remap) const {
    std::unique_ptr<StateMachineBehaviour> made = create();
    // Fields outside the reflected list keep what create() gave them; self and constSelf supply
    // the concrete object that the copiers work on.
    for (const FieldInfo& f : *fields) f.copy(constSelf(prototype), self(*made), remap);
    return made;
}

StateHookRegistry& StateHookRegistry::instance() {
    // Built on first use, so registrations during static initialization find it ready.
    static StateHookRegistry registry;
    return registry;
}

StateHookType& StateHookRegistry::add(std::string name) {
    // Held by pointer, so references handed out stay valid as the vector grows.
    types_.push_back(std::make_unique<StateHookType>());
    types_.back()->name = std::move(name);
    return *types_.back();
}

const StateHookType* StateHookRegistry::find(std::string_view name) const {
    // If a name was added twice, the first entry is found.
    for (const auto& t : types_)
        if (t->name == name) return t.get();
    return nullptr;
}

}  // namespace hp
