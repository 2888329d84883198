#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Routine.h"

namespace mf {

// The timed calls and routines of the running components, in game time kept as integer
// microseconds so that ordering and delays are exact. Calls run in due order, ties in
// the order they were scheduled; work of an owner that is gone is dropped.
class Scheduler {
public:
    Scheduler() = default;
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    static int64_t microseconds(float seconds);

    void invoke(Component& owner, const std::string& op, int64_t dueUs);
    // Runs the routine's first step at once; `nowUs` is the game time its wait counts from.
    RoutineHandle start(Component& owner, Routine routine, int64_t nowUs);
    // Ends a routine; a finished or unknown handle is ignored. A routine that stops itself
    // ends when it next suspends.
    void stop(RoutineHandle handle);

    // The phases of a frame. Work scheduled while a phase runs waits for the next frame.
    void runDueCalls(int64_t nowUs);
    void resumeRoutines(int64_t nowUs);
    void resumeEndOfFrame(int64_t nowUs);

    // Drops the calls and routines whose owner is gone or matches `drop`.
    void dropIf(const std::function<bool(Component&)>& drop);

    size_t pendingCalls() const { return calls_.size(); }
    size_t runningRoutines() const { return routines_.size(); }

private:
    struct Key {
        int64_t dueUs;
        uint64_t seq;
        friend bool operator<(const Key& a, const Key& b) {
            return a.dueUs != b.dueUs ? a.dueUs < b.dueUs : a.seq < b.seq;
        }
    };
    struct Call {
        std::weak_ptr<Component> owner;
        std::string op;
    };
    struct RoutineEntry {
        std::weak_ptr<Component> owner;
        Routine::Handle handle;
        bool running = false;
        bool stopRequested = false;
        bool atEndOfFrame = false;
        Key resumeKey{0, 0};
    };

    static bool alive(const std::weak_ptr<Component>& owner);
    void resume(uint64_t id, int64_t nowUs);
    void end(uint64_t id);
    void park(uint64_t id, RoutineEntry& entry, int64_t nowUs);

    uint64_t nextSeq_ = 1;
    uint64_t nextRoutine_ = 1;
    std::map<Key, Call> calls_;
    std::map<uint64_t, RoutineEntry> routines_;
    std::map<Key, uint64_t> waiting_;   // routines waiting for a time
    std::vector<uint64_t> endOfFrame_;  // routines waiting for the end of the frame
};

}  // namespace mf
