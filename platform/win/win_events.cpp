/*
 * Records accessibility events in a process-wide bounded log and hands each one to an optional
 * bridge and then to an optional listener.
 */
#include "platform/win/win_events.h"

namespace {
constexpr size_t kKept = 512;

struct EventState {
    std::vector<TWinEvent> log;
    std::function<void(const TWinEvent&)> listener;
    std::function<void(const TWinEvent&)> bridge;
};

EventState& event_state() {
    static EventState s;
    return s;
}
}  // namespace

void NotifyWinEvent(DWORD event, HWND hwnd, LONG idObject, LONG idChild) {
    EventState& s = event_state();
    TWinEvent e{event, hwnd, idObject, idChild};
    // When the log holds 512 events the oldest 256 are dropped in one erase, so a push costs one
    // shift per 256 events and the log never exceeds 512.
    if (s.log.size() >= kKept) s.log.erase(s.log.begin(), s.log.begin() + kKept / 2);
    s.log.push_back(e);
    // The bridge sees each event before the listener.
    if (s.bridge) s.bridge(e);
    if (s.listener) s.listener(e);
}

const std::vector<TWinEvent>& WinEventLog() { return event_state().log; }

void ClearWinEventLog() { event_state().log.clear(); }

void SetWinEventBridge(std::function<void(const TWinEvent&)> bridge) { event_state().bridge = std::move(bridge); }

void SetWinEventListener(std::function<void(const TWinEvent&)> listener) { event_state().listener = std::move(listener); }
