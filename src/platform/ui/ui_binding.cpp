/*
 * Turns a binding's names into a component and a method afresh for each check and each call,
 * keeping neither in between. A check stops once both are found, while a call goes on to run the
 * method.
 */
#include "platform/ui/ui_binding.h"

namespace hp {

UiBinding::Resolved UiBinding::resolve() const {
    GameObject* object = target.get();
    if (!object) throw ReflectError("the binding has no target object");
    const TypeInfo* type = TypeRegistry::instance().find(component);
    if (!type) throw ReflectError("unknown component \"" + component + "\"");
    Component* c = object->getComponent(*type);
    if (!c) throw ReflectError("\"" + object->path() + "\" has no " + component);
    // The number of arguments is part of the lookup: a set argument plus one entry in args asks
    // for the method taking two.
    const std::size_t arity = arguments().size();
    const MethodInfo* m = type->findMethod(method, arity);
    if (!m)
        throw ReflectError("unknown method \"" + component + "." + method + "\" with " + std::to_string(arity) +
                           " argument(s)");
    return {c, m};
}

Json UiBinding::arguments() const {
    Json out = Json::array();
    // Only an unset argument is left out; an unset entry in args is passed as null and counts.
    if (!std::holds_alternative<std::monostate>(argument)) out.push_back(FieldCodec<UiArgument>::toJson(argument));
    for (const UiArgument& a : args) out.push_back(FieldCodec<UiArgument>::toJson(a));
    return out;
}

void UiBinding::check() const { resolve(); }

void UiBinding::call() const {
    const Resolved r = resolve();
    r.method->call(r.component, arguments());
}

std::string UiBinding::describe() const {
    const GameObject* object = target.get();
    return component + "." + method + " on " + (object ? object->path() : std::string("a missing object"));
}

void UiBinding::reflect(Record<UiBinding>& r) {
    r.field("target", &UiBinding::target)
        .field("component", &UiBinding::component)
        .field("method", &UiBinding::method)
        .field("argument", &UiBinding::argument)
        .field("args", &UiBinding::args);
}

}  // namespace hp
