/*
 * Reads, writes and copies the hooks of a state. A registered type name gives a prototype object
 * whose fields are set through the type's field list; an unknown one keeps its JSON, so that
 * saving writes it back unchanged. Remapping swaps the prototype for a clone made with the given
 * remap.
 */
#include "platform/animation/hook_data.h"

#include "platform/animation/state_hook_registry.h"
#include "platform/log.h"

namespace hp {
namespace {

const StateHookType* hookType(const Json& name) {
    if (!name.is_string()) valueError("state hook type name", name);
    const StateHookType* type = StateHookRegistry::instance().find(name.get<std::string>());
    if (!type) processLog().write("Animator controller: unknown state hook \"" + name.get<std::string>() + "\" plays as nothing");
    return type;
}

void setFields(const StateHookType& type, StateMachineBehaviour& hook, const Json& fields, const ReadContext& ctx) {
    if (!fields.is_object()) valueError("object", fields);
    for (const auto& [key, value] : fields.items()) {
        const FieldInfo* f = type.findField(key);
        if (!f) throw ReflectError(type.name + "." + key + ": unknown field");
        try {
            f->set(type.self(hook), value, ctx);
        } catch (const ReflectError& e) {
            throw ReflectError(type.name + "." + key + ": " + e.what());
        }
    }
}

}  // namespace

Json FieldCodec<HookData>::toJson(const HookData& hook) {
    if (!hook.type) return hook.unknown;
    // A type without fields uses the short string form, which fromJson also accepts.
    if (hook.type->fields->empty()) return hook.type->name;
    Json fields = Json::object();
    for (const FieldInfo& f : *hook.type->fields) fields[f.name] = f.get(hook.type->constSelf(*hook.prototype));
    return Json{{"type", hook.type->name}, {"fields", fields}};
}

void FieldCodec<HookData>::fromJson(HookData& hook, const Json& j, const ReadContext& ctx) {
    if (j.is_string()) {
        hook.type = hookType(j);
        if (!hook.type) return void(hook.unknown = j);
        hook.prototype = hook.type->create();
        return;
    }
    if (!j.is_object()) valueError("hook type name or {\"type\": ..., \"fields\": {...}}", j);
    // Runs before the type lookup, so a misspelt key fails even when the type is unknown.
    for (const auto& [key, value] : j.items())
        if (key != "type" && key != "fields") throw ReflectError("unknown key \"" + key + "\"");
    if (!j.contains("type")) throw ReflectError("a hook needs \"type\"");
    const StateHookType* known = hookType(j["type"]);
    if (!known) return void(hook.unknown = j);
    const StateHookType& type = *known;
    // Filled as a local first: if a field throws, hook is left as it was.
    std::unique_ptr<StateMachineBehaviour> made = type.create();
    if (j.contains("fields")) setFields(type, *made, j["fields"], ctx);
    hook.type = &type;
    hook.prototype = std::move(made);
}

void FieldCodec<HookData>::remap(HookData& hook, const Remap& m) {
    // The prototype is const and may be shared with other copies, so it is replaced rather than
    // edited. A hook without a prototype stays as it is.
    if (hook.prototype) hook.prototype = hook.type->clone(*hook.prototype, m);
}

}  // namespace hp
