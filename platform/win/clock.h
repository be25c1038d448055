#pragma once
// The process clock in milliseconds. The real clock follows the monotonic system time; the
// virtual clock (used by the headless backend and the tests) moves only when it is advanced.
#include <cstdint>

// Milliseconds since an arbitrary start; never goes back.
std::int64_t ClockNowMs();
// Switches between the virtual clock and the real one. Switching keeps the current reading.
void UseVirtualClock(bool on);
bool IsVirtualClock();
// Moves the virtual clock forward (ignored for the real clock and for negative steps).
void AdvanceClock(std::int64_t ms);
