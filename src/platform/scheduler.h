#pragma once
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "platform/coroutine.h"
#include "platform/object.h"

namespace hp {

class Component;
class GameObject;
struct Clock;

// Delayed calls by method name, timed routines and delayed destruction.
// Everything is keyed by weak references, so a destroyed owner's entries
// simply never run.
class Scheduler {
public:
    void invoke(Component* owner, std::string method, double due);
    void cancelInvoke(const Component* owner, std::string_view method = {});
    bool isInvoking(const Component* owner, std::string_view method) const;

    void startCoroutine(Component* owner, Coroutine routine);
    void stopCoroutines(const Component* owner);
    std::size_t coroutineCount() const;

    void destroyLater(GameObject* object, double due);
    void destroyLater(Component* component, double due);
    // Objects and components whose delayed destruction is due.
    void takeDueDestructions(double time, std::vector<Ref<GameObject>>& objects, std::vector<Ref<Component>>& components);

    // Frame step: delayed calls that are due, then routines that are due.
    void runDue(const Clock& clock);
    void forget(const Component* owner);

private:
    struct Call {
        Ref<Component> owner;
        std::string method;
        double due;
        std::uint64_t order;
    };
    struct Routine {
        Ref<Component> owner;
        Coroutine routine;
        bool stopped = false;
    };
    struct LaterDestroy {
        Ref<GameObject> object;
        Ref<Component> component;
        double due;
    };

    void runCalls(double time);
    void runRoutines(const Clock& clock);
    static bool isDue(const Wait& wait, const Clock& clock);

    std::vector<Call> calls_;
    std::vector<Routine> routines_;
    std::vector<LaterDestroy> destroys_;
    double firstDestroyDue_ = std::numeric_limits<double>::infinity();  // earliest due in destroys_
    std::uint64_t nextOrder_ = 0;
    bool resuming_ = false;
};

}  // namespace hp
