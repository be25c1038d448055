/*
 * Emulates the window system within one process: a handle table mapping handles to procedures, a
 * posted-message queue, timers, focus, activation, capture, key state, cursor and mouse-leave
 * requests, all in one static WindowSystem. A loop calls PeekMessage, which yields posted messages
 * before due timers; TranslateMessage turns key-downs into WM_CHAR at the queue's front; and
 * DispatchMessage either runs a timer procedure or sends the message to the window's procedure.
 * ReleaseWindowHandle drops every reference to a handle, so no queued message, timer, focus or
 * capture outlives its window.
 */
#include "platform/win/window_api.h"

#include <algorithm>
#include <array>
#include <deque>
#include <unordered_map>
#include <vector>

#include "platform/win/clock.h"

namespace {

struct TimerEntry {
    HWND wnd = nullptr;
    UINT_PTR id = 0;
    UINT elapse = 0;
    TIMERPROC proc = nullptr;
    std::int64_t due = 0;
};

struct WindowSystem {
    std::unordered_map<HWND, IWindowProcedure*> windows;
    // Handles come from an increasing counter and are never reused, so a stale handle fails
    // IsWindow rather than reaching a newer window.
    std::uintptr_t nextHandle = 0x10000;
    std::deque<MSG> queue;
    std::vector<TimerEntry> timers;
    // Windowless timers take the counter's next value, so the first one gets 0x7F01.
    UINT_PTR nextTimerId = 0x7F00;
    HWND focus = nullptr;
    HWND active = nullptr;
    HWND capture = nullptr;
    std::array<BYTE, 256> keys{};
    POINT cursor;
    std::vector<HWND> leaveRequests;
    DWORD lastMessageTime = 0;
    int beeps = 0;
};

WindowSystem& Sys() {
    static WindowSystem s;
    return s;
}

bool Matches(const MSG& m, HWND wnd, UINT fmin, UINT fmax) {
    if (wnd && m.hwnd != wnd) return false;
    // A range of 0 to 0 means no message filter, as in the system call.
    if ((fmin || fmax) && (m.message < fmin || m.message > fmax)) return false;
    return true;
}

MSG MakeMsg(HWND wnd, UINT msg, WPARAM wp, LPARAM lp) {
    MSG m;
    m.hwnd = wnd;
    m.message = msg;
    m.wParam = wp;
    m.lParam = lp;
    m.time = GetTickCount();
    m.pt = Sys().cursor;
    return m;
}

// The character a key types with the current shift state (0 for none), US layout.
char16_t CharForKey(WPARAM vk) {
    bool shift = GetKeyState(VK_SHIFT) < 0;
    bool ctrl = GetKeyState(VK_CONTROL) < 0;
    bool caps = (GetKeyState(VK_CAPITAL) & 1) != 0;
    if (vk >= 'A' && vk <= 'Z') {
        // Ctrl with a letter gives its control code: Ctrl+C gives 'C' - 'A' + 1 = 3.
        if (ctrl) return static_cast<char16_t>(vk - 'A' + 1);
        // Shift and Caps Lock cancel each other: with both on, a letter types in lower case.
        bool upper = shift != caps;
        return static_cast<char16_t>(upper ? vk : vk - 'A' + 'a');
    }
    if (ctrl) {
        return vk == VK_RETURN ? 10 : (vk == VK_BACK ? 127 : (vk == VK_ESCAPE ? 27 : 0));
    }
    if (vk >= '0' && vk <= '9') {
        static const char16_t shifted[] = u")!@#$%^&*(";
        // Shift with '2' indexes the table at 2 and types '@'.
        return shift ? shifted[vk - '0'] : static_cast<char16_t>(vk);
    }
    if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9) return static_cast<char16_t>(u'0' + (vk - VK_NUMPAD0));
    switch (vk) {
    case VK_SPACE: return u' ';
    case VK_RETURN: return 13;
    case VK_ESCAPE: return 27;
    case VK_BACK: return 8;
    case VK_TAB: return 9;
    case VK_MULTIPLY: return u'*';
    case VK_ADD: return u'+';
    case VK_SUBTRACT: return u'-';
    case VK_DECIMAL: return u'.';
    case VK_DIVIDE: return u'/';
    case VK_OEM_1: return shift ? u':' : u';';
    case VK_OEM_PLUS: return shift ? u'+' : u'=';
    case VK_OEM_COMMA: return shift ? u'<' : u',';
    case VK_OEM_MINUS: return shift ? u'_' : u'-';
    case VK_OEM_PERIOD: return shift ? u'>' : u'.';
    case VK_OEM_2: return shift ? u'?' : u'/';
    default: return 0;
    }
}

}  // namespace

HWND AllocateWindowHandle(IWindowProcedure* target) {
    WindowSystem& s = Sys();
    HWND h = reinterpret_cast<HWND>(s.nextHandle);
    s.nextHandle += 4;
    s.windows[h] = target;
    return h;
}

void ReleaseWindowHandle(HWND wnd) {
    WindowSystem& s = Sys();
    if (!s.windows.erase(wnd)) return;
    if (s.focus == wnd) s.focus = nullptr;
    if (s.active == wnd) s.active = nullptr;
    if (s.capture == wnd) s.capture = nullptr;
    std::erase_if(s.timers, [wnd](const TimerEntry& t) { return t.wnd == wnd; });
    std::erase_if(s.queue, [wnd](const MSG& m) { return m.hwnd == wnd; });
    std::erase(s.leaveRequests, wnd);
}

BOOL IsWindow(HWND wnd) { return wnd && Sys().windows.count(wnd) ? TRUE : FALSE; }

IWindowProcedure* GetWindowProcedure(HWND wnd) {
    auto& w = Sys().windows;
    auto it = w.find(wnd);
    return it == w.end() ? nullptr : it->second;
}

LRESULT SendMessage(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    IWindowProcedure* target = GetWindowProcedure(wnd);
    return target ? target->WindowProcedure(wnd, msg, wParam, lParam) : 0;
}

BOOL PostMessage(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (wnd && !IsWindow(wnd)) return FALSE;
    Sys().queue.push_back(MakeMsg(wnd, msg, wParam, lParam));
    return TRUE;
}

void PostQuitMessage(int exitCode) {
    Sys().queue.push_back(MakeMsg(nullptr, WM_QUIT, static_cast<WPARAM>(exitCode), 0));
}

BOOL PeekMessage(MSG* msg, HWND wnd, UINT filterMin, UINT filterMax, UINT removeFlags) {
    WindowSystem& s = Sys();
    for (auto it = s.queue.begin(); it != s.queue.end(); ++it) {
        if (!Matches(*it, wnd, filterMin, filterMax)) continue;
        if (msg) *msg = *it;
        if (removeFlags & PM_REMOVE) {
            s.lastMessageTime = it->time;
            // Only removed messages update the message time; a plain peek leaves the queue and the
            // time as they were.
            s.queue.erase(it);
        }
        return TRUE;
    }
    // No posted message: the earliest due timer, if any.
    std::int64_t now = ClockNowMs();
    TimerEntry* best = nullptr;
    for (TimerEntry& t : s.timers) {
        if (t.due > now) continue;
        MSG m = MakeMsg(t.wnd, WM_TIMER, t.id, 0);
        // The probe message has lParam 0; only hwnd and message number matter for the filter.
        if (!Matches(m, wnd, filterMin, filterMax)) continue;
        // Of all due timers the one due longest ago wins, so a busy short timer cannot starve a
        // longer one.
        if (!best || t.due < best->due) best = &t;
    }
    if (!best) return FALSE;
    MSG m = MakeMsg(best->wnd, WM_TIMER, best->id, reinterpret_cast<LPARAM>(best->proc));
    if (removeFlags & PM_REMOVE) {
        // The next due time counts from now, not from the old due time, so ticks missed while busy
        // do not pile up.
        best->due = now + best->elapse;
        s.lastMessageTime = m.time;
    }
    if (msg) *msg = m;
    return TRUE;
}

LRESULT DispatchMessage(const MSG* msg) {
    if (!msg) return 0;
    if (msg->message == WM_TIMER && msg->lParam) {
        // The timer may have been killed since the message was made.
        auto& timers = Sys().timers;
        bool alive = std::any_of(timers.begin(), timers.end(), [msg](const TimerEntry& t) {
            return t.wnd == msg->hwnd && t.id == msg->wParam;
        });
        if (!alive) return 0;
        auto proc = reinterpret_cast<TIMERPROC>(msg->lParam);
        proc(msg->hwnd, WM_TIMER, msg->wParam, msg->time);
        return 0;
    }
    // Windowless messages such as WM_QUIT are for the loop itself and go to no procedure.
    if (!msg->hwnd) return 0;
    return SendMessage(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

BOOL TranslateMessage(const MSG* msg) {
    if (!msg || msg->message != WM_KEYDOWN) return FALSE;
    char16_t ch = CharForKey(msg->wParam);
    if (!ch) return FALSE;
    MSG m = MakeMsg(msg->hwnd, WM_CHAR, ch, msg->lParam);
    // Put at the front so the character is read before any message posted earlier.
    Sys().queue.push_front(m);
    return TRUE;
}

bool HasPostedMessages() { return !Sys().queue.empty(); }

void ClearMessageQueue() { Sys().queue.clear(); }

HWND GetFocus() { return Sys().focus; }

HWND SetFocus(HWND wnd) {
    WindowSystem& s = Sys();
    HWND old = s.focus;
    if (wnd && !IsWindow(wnd)) return nullptr;
    if (old == wnd) return old;
    // The new focus is stored before any message, so both handlers see it in GetFocus.
    s.focus = wnd;
    if (old) SendMessage(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(wnd), 0);
    // The old window's handler may have moved the focus elsewhere already.
    if (wnd && s.focus == wnd) SendMessage(wnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
    return old;
}

HWND GetActiveWindow() { return Sys().active; }

HWND SetActiveWindow(HWND wnd) {
    WindowSystem& s = Sys();
    HWND old = s.active;
    if (wnd && !IsWindow(wnd)) return nullptr;
    if (old == wnd) return old;
    s.active = wnd;
    if (old) SendMessage(old, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, 0), reinterpret_cast<LPARAM>(wnd));
    if (wnd && s.active == wnd)
        SendMessage(wnd, WM_ACTIVATE, MAKEWPARAM(WA_ACTIVE, 0), reinterpret_cast<LPARAM>(old));
    return old;
}

HWND GetCapture() { return Sys().capture; }

HWND SetCapture(HWND wnd) {
    WindowSystem& s = Sys();
    HWND old = s.capture;
    // An unknown window leaves the capture unchanged and reports the current holder.
    if (wnd && !IsWindow(wnd)) return old;
    s.capture = wnd;
    // Only the window losing the capture is told; taking it again with the same window sends
    // nothing.
    if (old && old != wnd) SendMessage(old, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(wnd));
    return old;
}

BOOL ReleaseCapture() {
    SetCapture(nullptr);
    return TRUE;
}

SHORT GetKeyState(int vk) {
    if (vk < 0 || vk > 255) return 0;
    BYTE b = Sys().keys[static_cast<std::size_t>(vk)];
    // Bit 0x80 of the byte means down and becomes the sign bit; bit 1 is the toggle: 0x81 gives
    // 0x8001, negative as SHORT.
    SHORT r = (b & 0x80) ? static_cast<SHORT>(0x8000 | (b & 1)) : static_cast<SHORT>(b & 1);
    return r;
}

SHORT GetAsyncKeyState(int vk) { return static_cast<SHORT>(GetKeyState(vk) & 0x8000); }

void SetInputKeyState(int vk, bool down) {
    if (vk < 0 || vk > 255) return;
    auto& keys = Sys().keys;
    auto set = [&keys](int k, bool d) {
        BYTE& b = keys[static_cast<std::size_t>(k)];
        // Toggles only on a press from up, so repeated down reports do not flip Caps Lock again.
        if (d && !(b & 0x80)) b ^= 1;  // toggles on each press
        b = static_cast<BYTE>(d ? (b | 0x80) : (b & ~0x80));
    };
    set(vk, down);
    // The left and right variants keep the generic key in step.
    switch (vk) {
    case VK_LSHIFT: case VK_RSHIFT: set(VK_SHIFT, down); break;
    case VK_LCONTROL: case VK_RCONTROL: set(VK_CONTROL, down); break;
    case VK_LMENU: case VK_RMENU: set(VK_MENU, down); break;
    default: break;
    }
}

void ResetInputKeyState() { Sys().keys.fill(0); }

BOOL TrackMouseEvent(TRACKMOUSEEVENT* track) {
    if (!track || !IsWindow(track->hwndTrack)) return FALSE;
    auto& list = Sys().leaveRequests;
    std::erase(list, track->hwndTrack);
    // One request per window: the old one is always dropped first, and TME_CANCEL leaves none.
    if ((track->dwFlags & TME_LEAVE) && !(track->dwFlags & TME_CANCEL)) list.push_back(track->hwndTrack);
    return TRUE;
}

// Consumes the request, so each one reports a leave once.
bool TakeMouseLeaveRequest(HWND wnd) { return std::erase(Sys().leaveRequests, wnd) > 0; }

BOOL GetCursorPos(POINT* pt) {
    if (!pt) return FALSE;
    *pt = Sys().cursor;
    return TRUE;
}

BOOL SetCursorPos(int x, int y) {
    Sys().cursor.x = x;
    Sys().cursor.y = y;
    return TRUE;
}

UINT_PTR SetTimer(HWND wnd, UINT_PTR id, UINT elapseMs, TIMERPROC proc) {
    WindowSystem& s = Sys();
    if (wnd && !IsWindow(wnd)) return 0;
    if (elapseMs < 10) elapseMs = 10;  // the system's smallest interval
    // A windowless timer always gets a fresh id, so the update loop below never matches it.
    if (!wnd) id = ++s.nextTimerId;
    std::int64_t due = ClockNowMs() + elapseMs;
    for (TimerEntry& t : s.timers) {
        if (t.wnd == wnd && t.id == id) {
            t.elapse = elapseMs;
            t.proc = proc;
            t.due = due;
            return wnd ? 1 : id;
        }
    }
    s.timers.push_back(TimerEntry{wnd, id, elapseMs, proc, due});
    return wnd ? (id ? id : 1) : id;
}

BOOL KillTimer(HWND wnd, UINT_PTR id) {
    auto& timers = Sys().timers;
    auto n = std::erase_if(timers, [&](const TimerEntry& t) { return t.wnd == wnd && t.id == id; });
    // A WM_TIMER that was already made for it is dropped by its receiver's check.
    return n ? TRUE : FALSE;
}

long long MsUntilNextTimer() {
    auto& timers = Sys().timers;
    if (timers.empty()) return -1;
    std::int64_t now = ClockNowMs();
    std::int64_t best = -1;
    for (const TimerEntry& t : timers) {
        // An overdue timer counts as 0; -1 means none is set.
        std::int64_t d = std::max<std::int64_t>(0, t.due - now);
        if (best < 0 || d < best) best = d;
    }
    return best;
}

// The millisecond clock is cut to 32 bits, so the count wraps as the system's does.
DWORD GetTickCount() { return static_cast<DWORD>(ClockNowMs()); }

DWORD GetMessageTime() { return Sys().lastMessageTime; }

DWORD GetDoubleClickTime() { return 500; }

BOOL MessageBeep(UINT) {
    ++Sys().beeps;
    return TRUE;
}

int MessageBeepCount() { return Sys().beeps; }
