#pragma once
#include <string>
#include <vector>

#include "platform/game_object.h"
#include "platform/reflect.h"
#include "platform/ui/ui_argument.h"

namespace hp {

// One call that a UI control makes when it fires: the method, by its
// registered name, of a component type on a target object. With an argument
// the method taking one argument is called with it; without one, the method
// taking none (a value event such as a slider's passes no value). `args`
// follow `argument`, for a method taking several (Animator.setBool: the
// parameter's name, then the value).
struct UiBinding {
    Ref<GameObject> target;
    std::string component;  // registered type name
    std::string method;
    UiArgument argument;
    std::vector<UiArgument> args;

    // Throws ReflectError naming what is missing.
    void check() const;
    void call() const;
    std::string describe() const;  // "Type.Method on /Path", for the log

    static void reflect(Record<UiBinding>& r);

private:
    struct Resolved {
        Component* component;
        const MethodInfo* method;
    };
    Resolved resolve() const;
    Json arguments() const;
};

}  // namespace hp
