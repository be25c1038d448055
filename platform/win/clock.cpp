/*
 * One function-local ClockState serves the whole process: ClockNowMs reads either the virtual
 * counter or steady_clock plus an offset, and UseVirtualClock carries the current reading over
 * each switch.
 */
#include "platform/win/clock.h"

#include <chrono>

namespace {
struct ClockState {
    bool isVirtual = false;
    std::int64_t virtualNow = 0;
    std::int64_t realOffset = 0;  // added to the steady reading so that switching never jumps back
};

ClockState& State() {
    static ClockState s;
    return s;
}

std::int64_t SteadyMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

std::int64_t ClockNowMs() {
    ClockState& s = State();
    return s.isVirtual ? s.virtualNow : SteadyMs() + s.realOffset;
}

void UseVirtualClock(bool on) {
    ClockState& s = State();
    if (on == s.isVirtual) return;
    std::int64_t now = ClockNowMs();
    s.isVirtual = on;
    if (on) {
        s.virtualNow = now;
    } else {
        // Example: a virtual reading of 5000 with steady_clock at 3000 gives an offset of 2000, so
        // real readings continue from 5000; a negative offset is clamped to 0, so the reading
        // jumps forward instead of back.
        s.realOffset = now - SteadyMs();
        if (s.realOffset < 0) s.realOffset = 0;
    }
}

bool IsVirtualClock() { return State().isVirtual; }

void AdvanceClock(std::int64_t ms) {
    ClockState& s = State();
    if (s.isVirtual && ms > 0) s.virtualNow += ms;
}
