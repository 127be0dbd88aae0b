#include "platform/animation/animator.h"
#include "platform/animation/state_hook_registry.h"
#include "platform/console.h"

// The console's reach into the state hooks an animator plays:
//   {"op":"hook","path":"/Player","state":"Crouch","type":"CrouchColliderAnim","field":"isColliderNormal"}
// answers the field's "value"; with "value" given it sets the field first.
// Without "field" it answers every field of the hook under "fields". Each
// animator has its own hook instances, so this reads the run-time state of
// that one object. A missing object, animator, hook or field is an error.

namespace hp {
namespace {

std::string stringMember(const Json& command, const char* key) {
    const Json& value = Console::member(command, key);
    if (!value.is_string()) throw ConsoleError(std::string("\"") + key + "\" must be a string");
    return value.get<std::string>();
}

Json opHook(Console& console, const Json& command) {
    GameObject& object = console.objectAt(stringMember(command, "path"));
    auto* animator = object.getComponent<Animator>();
    if (!animator) throw ConsoleError("\"" + object.path() + "\" has no Animator");
    const std::string state = stringMember(command, "state");
    const std::string type = stringMember(command, "type");
    auto [hook, hookType] = animator->findHook(state, type);
    if (!hook) throw ConsoleError("state \"" + state + "\" of \"" + object.path() + "\" has no " + type);
    void* self = hookType->self(*hook);
    Json answer{{"ok", true}};
    if (!command.contains("field")) {
        Json fields = Json::object();
        for (const FieldInfo& f : *hookType->fields) fields[f.name] = f.get(self);
        answer["fields"] = fields;
        return answer;
    }
    const std::string name = stringMember(command, "field");
    const FieldInfo* field = hookType->findField(name);
    if (!field) throw ConsoleError(type + " has no field \"" + name + "\"");
    if (command.contains("value")) {
        try {
            field->set(self, command["value"], console.readContext(&object));
        } catch (const ReflectError& e) {
            throw ConsoleError(name + ": " + e.what());
        }
    }
    answer["value"] = field->get(self);
    return answer;
}

[[maybe_unused]] const bool registered = [] {
    Console::addOp("hook", opHook);
    return true;
}();

}  // namespace
}  // namespace hp
