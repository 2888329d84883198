/*
 * Keeps two kinds of timed work for components: named operations to call once, and coroutines to
 * resume again and again. Both wait in maps ordered by due time, then by sequence number, and
 * coroutines waiting for the end of the frame sit in a separate list. Each phase first moves its
 * due work out of the container and only then runs it, so work added meanwhile stays for a later
 * pass. Owners are held weakly and checked again just before their work runs.
 */
#include "Scheduler.h"

#include <cmath>
#include <exception>

#include "Lifecycle.h"
#include "Operations.h"

namespace mf {

Scheduler::~Scheduler() {
    // The map holds bare coroutine handles, so frames still suspended must be destroyed by hand.
    for (auto& [id, entry] : routines_) entry.handle.destroy();
}

int64_t Scheduler::microseconds(float seconds) {
    // The negated test also catches NaN, which like zero and negative delays becomes 0. Otherwise
    // 0.25 seconds gives 250000.
    if (!(seconds > 0.0f)) return 0;
    return std::llround(static_cast<double>(seconds) * 1e6);
}

bool Scheduler::alive(const std::weak_ptr<Component>& owner) {
    auto locked = owner.lock();
    return locked && locked->object().valid();
}

void Scheduler::invoke(Component& owner, const std::string& op, int64_t dueUs) {
    calls_.emplace(Key{dueUs, nextSeq_++}, Call{owner.weak_from_this(), op});
}

void Scheduler::runDueCalls(int64_t nowUs) {
    std::vector<Call> due;
    uint64_t limit = nextSeq_;
    for (auto it = calls_.begin(); it != calls_.end() && it->first.dueUs <= nowUs;) {
        if (it->first.seq >= limit) {
            ++it;
            continue;
        }
        due.push_back(std::move(it->second));
        it = calls_.erase(it);
    }
    for (const Call& call : due) {
        auto owner = call.owner.lock();
        if (!owner || !owner->object().valid()) continue;
        Operations::run(*owner, call.op, {});
    }
}

RoutineHandle Scheduler::start(Component& owner, Routine routine, int64_t nowUs) {
    Routine::Handle handle = routine.release();
    // An empty routine gets a default handle and no entry.
    if (!handle) return {};
    uint64_t id = nextRoutine_++;
    routines_.emplace(id, RoutineEntry{owner.weak_from_this(), handle});
    resume(id, nowUs);
    return RoutineHandle{id};
}

void Scheduler::resume(uint64_t id, int64_t nowUs) {
    auto found = routines_.find(id);
    if (found == routines_.end()) return;
    auto owner = found->second.owner.lock();
    // The locked pointer keeps the component alive until this step is over, even if the routine
    // drops the last other reference to it.
    if (!owner || !owner->object().valid()) {
        end(id);
        return;
    }
    Routine::Handle handle = found->second.handle;
    handle.promise().pending = {};
    // While this is set, stop() only leaves a request and dropIf() passes the entry by, because
    // destroying a coroutine that is executing is undefined. The entry is therefore still there
    // after the resume.
    found->second.running = true;
    handle.resume();
    // The routine may have started or stopped others meanwhile; look it up again.
    found = routines_.find(id);
    RoutineEntry& entry = found->second;
    entry.running = false;
    if (std::exception_ptr failure = handle.promise().failure) {
        try {
            std::rethrow_exception(failure);
        } catch (const std::exception& error) {
            Lifecycle::report(*owner, "routine", error.what());
        } catch (...) {
            Lifecycle::report(*owner, "routine", "unknown failure");
        }
        end(id);
        return;
    }
    if (entry.stopRequested || handle.done()) {
        end(id);
        return;
    }
    park(id, entry, nowUs);
}

void Scheduler::park(uint64_t id, RoutineEntry& entry, int64_t nowUs) {
    const RoutineWait& wait = entry.handle.promise().pending;
    if (wait.kind == RoutineWait::Kind::EndOfFrame) {
        entry.atEndOfFrame = true;
        endOfFrame_.push_back(id);
        return;
    }
    entry.atEndOfFrame = false;
    // With nowUs at 2000000 and a wait of 0.5 seconds the key is due at 2500000; the fresh
    // sequence number keeps keys unique when times are equal.
    entry.resumeKey = Key{nowUs + microseconds(wait.seconds), nextSeq_++};
    waiting_.emplace(entry.resumeKey, id);
}

void Scheduler::end(uint64_t id) {
    auto found = routines_.find(id);
    if (found == routines_.end()) return;
    if (found->second.atEndOfFrame) {
        std::erase(endOfFrame_, id);
    } else {
        waiting_.erase(found->second.resumeKey);
    }
    Routine::Handle handle = found->second.handle;
    // The entry goes before the frame, so destructors of the routine's locals that call back into
    // the scheduler no longer find this id.
    routines_.erase(found);
    handle.destroy();
}

void Scheduler::stop(RoutineHandle handle) {
    auto found = routines_.find(handle.id);
    if (found == routines_.end()) return;
    if (found->second.running) {
        found->second.stopRequested = true;
        return;
    }
    end(handle.id);
}

void Scheduler::resumeRoutines(int64_t nowUs) {
    std::vector<uint64_t> due;
    uint64_t limit = nextSeq_;
    for (auto it = waiting_.begin(); it != waiting_.end() && it->first.dueUs <= nowUs;) {
        if (it->first.seq >= limit) {
            ++it;
            continue;
        }
        due.push_back(it->second);
        it = waiting_.erase(it);
    }
    for (uint64_t id : due) {
        auto found = routines_.find(id);
        // A routine resumed earlier in this loop may have stopped this one.
        if (found == routines_.end()) continue;
        // Sequence numbers start at 1, so this key matches nothing in waiting_ if end() runs
        // before the next park().
        found->second.resumeKey = Key{0, 0};
        resume(id, nowUs);
    }
}

void Scheduler::resumeEndOfFrame(int64_t nowUs) {
    std::vector<uint64_t> due;
    // Swapping empties the list, so a routine that waits for the end of the frame again is not
    // resumed twice in one pass.
    due.swap(endOfFrame_);
    for (uint64_t id : due) {
        auto found = routines_.find(id);
        if (found == routines_.end()) continue;
        found->second.atEndOfFrame = false;
        found->second.resumeKey = Key{0, 0};
        resume(id, nowUs);
    }
}

void Scheduler::dropIf(const std::function<bool(Component&)>& drop) {
    auto gone = [&](const std::weak_ptr<Component>& owner) {
        auto locked = owner.lock();
        return !locked || !locked->object().valid() || drop(*locked);
    };
    std::erase_if(calls_, [&](const auto& item) { return gone(item.second.owner); });
    // Ids are gathered first because end() erases from the map being walked.
    std::vector<uint64_t> ended;
    for (const auto& [id, entry] : routines_) {
        if (!entry.running && gone(entry.owner)) ended.push_back(id);
    }
    for (uint64_t id : ended) end(id);
}

}  // namespace mf
