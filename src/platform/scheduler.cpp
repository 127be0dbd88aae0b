/*
 * Keeps three lists of pending work, each entry tied to its target by a weak reference: delayed
 * calls, coroutines and delayed destructions. runDue performs the due calls and then resumes the
 * due coroutines, while takeDueDestructions only hands out targets and leaves destroying them to
 * its caller. Code run from here may add or remove entries, so due calls are moved out of their
 * list first and stopped coroutines are erased only after the pass.
 */
#include "platform/scheduler.h"

#include <algorithm>
#include <limits>

#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/time.h"

namespace hp {
namespace {

// Whether the entry belongs to owner, without resolving it: a live owner's
// handle names it alone. A null owner matches the entries whose owner died.
bool ownedBy(const Ref<Component>& entry, const Component* owner) {
    return owner ? entry.handle() == owner->handle() : !entry;
}

}  // namespace

void Scheduler::invoke(Component* owner, std::string method, double due) {
    // The growing number keeps calls with equal due times in the order they were queued.
    calls_.push_back(Call{owner, std::move(method), due, nextOrder_++});
}

void Scheduler::cancelInvoke(const Component* owner, std::string_view method) {
    std::erase_if(calls_, [&](const Call& c) {
        // An empty method matches every call of the owner, which forget relies on.
        return ownedBy(c.owner, owner) && (method.empty() || c.method == method);
    });
}

bool Scheduler::isInvoking(const Component* owner, std::string_view method) const {
    return std::any_of(calls_.begin(), calls_.end(), [&](const Call& c) {
        return ownedBy(c.owner, owner) && (method.empty() || c.method == method);
    });
}

void Scheduler::startCoroutine(Component* owner, Coroutine routine) {
    if (routine.done()) return;
    routines_.push_back(Routine{owner, std::move(routine)});
}

// Marks first and erases later if a pass is running: erasing then would shift the indices that
// runRoutines is using.
void Scheduler::stopCoroutines(const Component* owner) {
    for (Routine& r : routines_)
        if (ownedBy(r.owner, owner)) r.stopped = true;
    // A routine may stop itself from inside its own body; its frame goes after the pass.
    if (!resuming_) std::erase_if(routines_, [](const Routine& r) { return r.stopped; });
}

std::size_t Scheduler::coroutineCount() const {
    return static_cast<std::size_t>(std::count_if(routines_.begin(), routines_.end(),
                                                  [](const Routine& r) { return !r.stopped && r.owner; }));
}

void Scheduler::destroyLater(GameObject* object, double due) {
    destroys_.push_back({object, {}, due});
    firstDestroyDue_ = std::min(firstDestroyDue_, due);
}

void Scheduler::destroyLater(Component* component, double due) {
    destroys_.push_back({{}, component, due});
    firstDestroyDue_ = std::min(firstDestroyDue_, due);
}

// Entries of targets that died wait for the next due one: they never act.
void Scheduler::takeDueDestructions(double time, std::vector<Ref<GameObject>>& objects,
                                    std::vector<Ref<Component>>& components) {
    if (time < firstDestroyDue_) return;
    // Recomputed from the entries that stay. With dues 2 and 5 at time 3, the first is handed out
    // and this becomes 5, so calls before then return at once.
    firstDestroyDue_ = std::numeric_limits<double>::infinity();
    std::erase_if(destroys_, [&](const LaterDestroy& d) {
        if (!d.object && !d.component) return true;
        if (d.due > time) {
            firstDestroyDue_ = std::min(firstDestroyDue_, d.due);
            return false;
        }
        if (d.object) objects.push_back(d.object);
        if (d.component) components.push_back(d.component);
        return true;
    });
}

void Scheduler::runDue(const Clock& clock) {
    // Calls go first, so a coroutine started by one is already considered in this same step.
    runCalls(clock.time);
    runRoutines(clock);
}

void Scheduler::runCalls(double time) {
    // Due calls leave calls_ before any runs, since a method may queue more. Those wait for the
    // next step even if their time has come.
    std::vector<Call> due;
    std::erase_if(calls_, [&](Call& c) {
        if (!c.owner) return true;
        if (c.due > time) return false;
        due.push_back(std::move(c));
        return true;
    });
    std::stable_sort(due.begin(), due.end(), [](const Call& a, const Call& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    for (Call& c : due) {
        Component* owner = c.owner.get();
        // Checked again here because an earlier call in this batch may have destroyed the owner.
        if (!owner || owner->gameObject()->isDestroying()) continue;
        const MethodInfo* m = owner->type().findMethod(c.method, 0);
        if (!m) {
            Debug::log("Delayed call " + owner->type().name + "." + c.method + " has no such method");
            continue;
        }
        m->call(owner, Json::array());
    }
}

bool Scheduler::isDue(const Wait& wait, const Clock& clock) {
    switch (wait.kind) {
        case Wait::Kind::scaledTime: return clock.time >= wait.until;
        case Wait::Kind::unscaledTime: return clock.unscaledTime >= wait.until;
        // Strictly greater: a wait set in frame 10 is due in frame 11, not again in frame 10.
        case Wait::Kind::nextFrame: return clock.frameCount > wait.frame;
        case Wait::Kind::none: return true;
    }
    return true;
}

void Scheduler::runRoutines(const Clock& clock) {
    resuming_ = true;
    // Fixed before the loop, so coroutines started during the pass are first resumed in a later
    // one.
    const std::size_t count = routines_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (routines_[i].stopped || !routines_[i].owner) continue;
        if (!isDue(routines_[i].routine.wait(), clock)) continue;
        // Resume a local: the body may grow routines_ and move its storage.
        Coroutine current = std::move(routines_[i].routine);
        try {
            current.resume();
        } catch (...) {
            // Left set, the flag would keep stopCoroutines from erasing anything outside a pass.
            resuming_ = false;
            throw;
        }
        // Stored back by index even if the body stopped itself; the flag on the entry then has it
        // erased below.
        if (!current.done()) routines_[i].routine = std::move(current);
        else routines_[i].stopped = true;
    }
    resuming_ = false;
    std::erase_if(routines_, [](const Routine& r) { return r.stopped || !r.owner || r.routine.done(); });
}

void Scheduler::forget(const Component* owner) {
    // Delayed destructions of the owner stay queued; only calls and coroutines are dropped.
    cancelInvoke(owner);
    stopCoroutines(owner);
}

}  // namespace hp
