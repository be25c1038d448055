#pragma once
// The window functions of the API that the ported code calls: window handles, synchronous and
// queued messages, the process's one message queue, focus, mouse capture, key state, timers.
// One thread (the user-interface thread) uses all of this; nothing here locks.
#include <functional>

#include "platform/win/messages.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/win_types.h"

// Whatever owns a window handle receives the handle's messages through this interface.
class IWindowProcedure {
public:
    virtual LRESULT WindowProcedure(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) = 0;

protected:
    ~IWindowProcedure() = default;
};

// Handles are never reused: a message for a released handle finds nobody and is dropped.
HWND AllocateWindowHandle(IWindowProcedure* target);
void ReleaseWindowHandle(HWND wnd);
BOOL IsWindow(HWND wnd);
IWindowProcedure* GetWindowProcedure(HWND wnd);

// Synchronous: calls the window's procedure now and returns its answer (0 for no window).
LRESULT SendMessage(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam);
// Queued: delivered in order by the message loop after the current handler. A null handle
// posts a message for the application itself (it reaches Application->OnMessage only).
// Posting to a handle that does not exist fails (FALSE).
BOOL PostMessage(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int exitCode);

constexpr UINT PM_NOREMOVE = 0x0000;
constexpr UINT PM_REMOVE = 0x0001;
// Takes the next queued message (posted messages first, then due timers as WM_TIMER).
// The window and range filters of the API are accepted; 0/0 means every message.
BOOL PeekMessage(MSG* msg, HWND wnd, UINT filterMin, UINT filterMax, UINT removeFlags);
// Sends a retrieved message to its window (a WM_TIMER with a callback calls the callback).
LRESULT DispatchMessage(const MSG* msg);
// For WM_KEYDOWN of a key that types a character, queues the WM_CHAR to come next.
BOOL TranslateMessage(const MSG* msg);
// True when a posted message waits (due timers not counted).
bool HasPostedMessages();
// Drops every queued message (tests start from an empty queue).
void ClearMessageQueue();

// Keyboard focus (one window of the process at a time). SetFocus sends WM_KILLFOCUS to the old
// window and then WM_SETFOCUS to the new one; it returns the window that had the focus.
HWND GetFocus();
HWND SetFocus(HWND wnd);
HWND GetActiveWindow();
HWND SetActiveWindow(HWND wnd);

// Mouse capture: while set, the input router sends every mouse message to this window.
HWND GetCapture();
HWND SetCapture(HWND wnd);
BOOL ReleaseCapture();

// Key state as the input router last saw it: the high bit (0x8000, negative SHORT) when the key
// is down, the low bit toggles on each press.
SHORT GetKeyState(int vk);
SHORT GetAsyncKeyState(int vk);
// Updated by the input router (and tests) when a key or mouse button goes down or up.
void SetInputKeyState(int vk, bool down);
void ResetInputKeyState();

// WM_MOUSELEAVE on request: the window hears once that the pointer left it (TME_LEAVE).
constexpr DWORD TME_HOVER = 0x00000001;
constexpr DWORD TME_LEAVE = 0x00000002;
constexpr DWORD TME_CANCEL = 0x80000000;
struct TRACKMOUSEEVENT {
    DWORD cbSize = sizeof(TRACKMOUSEEVENT);
    DWORD dwFlags = 0;
    HWND hwndTrack = nullptr;
    DWORD dwHoverTime = 0;
};
BOOL TrackMouseEvent(TRACKMOUSEEVENT* track);
// For the input router: true (and the request ends) when the window asked for WM_MOUSELEAVE.
bool TakeMouseLeaveRequest(HWND wnd);

// The mouse position on the screen, as the input router last saw it.
BOOL GetCursorPos(POINT* pt);
BOOL SetCursorPos(int x, int y);

// Timers: WM_TIMER (wParam = id, lParam = callback) is generated when the queue holds no posted
// message and the timer is due on the process clock; a due timer yields one WM_TIMER however
// late it is. With a null window the id is chosen by the system.
using TIMERPROC = void (*)(HWND, UINT, UINT_PTR, DWORD);
UINT_PTR SetTimer(HWND wnd, UINT_PTR id, UINT elapseMs, TIMERPROC proc);
BOOL KillTimer(HWND wnd, UINT_PTR id);
// Milliseconds until the earliest timer is due (0 when one is due, -1 when there is none).
long long MsUntilNextTimer();

DWORD GetTickCount();
DWORD GetMessageTime();
DWORD GetDoubleClickTime();

constexpr UINT MB_OK = 0x0000;
BOOL MessageBeep(UINT type);
// How many beeps sounded (the headless stand-in for the speaker).
int MessageBeepCount();
