#pragma once
// Accessibility events (NotifyWinEvent): controls announce focus, selection and changes of their
// parts. Nothing on this platform consumes them yet; they are kept (the last few hundred) so that
// tests can check what a control announced, and a listener may be installed.
#include <functional>
#include <vector>

#include "platform/win/win_types.h"

constexpr DWORD EVENT_OBJECT_CREATE = 0x8000;
constexpr DWORD EVENT_OBJECT_DESTROY = 0x8001;
constexpr DWORD EVENT_OBJECT_SHOW = 0x8002;
constexpr DWORD EVENT_OBJECT_HIDE = 0x8003;
constexpr DWORD EVENT_OBJECT_REORDER = 0x8004;
constexpr DWORD EVENT_OBJECT_FOCUS = 0x8005;
constexpr DWORD EVENT_OBJECT_SELECTION = 0x8006;
constexpr DWORD EVENT_OBJECT_SELECTIONADD = 0x8007;
constexpr DWORD EVENT_OBJECT_SELECTIONREMOVE = 0x8008;
constexpr DWORD EVENT_OBJECT_SELECTIONWITHIN = 0x8009;
constexpr DWORD EVENT_OBJECT_STATECHANGE = 0x800A;
constexpr DWORD EVENT_OBJECT_LOCATIONCHANGE = 0x800B;
constexpr DWORD EVENT_OBJECT_NAMECHANGE = 0x800C;
constexpr DWORD EVENT_OBJECT_VALUECHANGE = 0x800E;

constexpr LONG OBJID_WINDOW = 0;
constexpr LONG OBJID_SYSMENU = -1;
constexpr LONG OBJID_TITLEBAR = -2;
constexpr LONG OBJID_MENU = -3;
constexpr LONG OBJID_CLIENT = -4;
constexpr LONG OBJID_VSCROLL = -5;
constexpr LONG OBJID_HSCROLL = -6;
constexpr LONG CHILDID_SELF = 0;

struct TWinEvent {
    DWORD Event = 0;
    HWND Window = nullptr;
    LONG ObjectId = 0;
    LONG ChildId = 0;
};

void NotifyWinEvent(DWORD event, HWND hwnd, LONG idObject, LONG idChild);
// The events announced so far (oldest first, at most the last 512).
const std::vector<TWinEvent>& WinEventLog();
void ClearWinEventLog();
// Called for every event (a test's listener); empty for none.
void SetWinEventListener(std::function<void(const TWinEvent&)> listener);
// The platform's own listener, which hands the events to the window system's accessibility layer.
void SetWinEventBridge(std::function<void(const TWinEvent&)> bridge);
