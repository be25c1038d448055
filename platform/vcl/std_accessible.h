#pragma once
// The window's standard accessible object (the client area of a window: its text as the name,
// the client role, the state from visibility, enabling and focus, its place on the screen) that
// controls' own accessible objects hand the window-level questions to, and the asking side's way
// to a window's object (WM_GETOBJECT, else the standard one).
#include "platform/win/ole_accessible.h"
#include "platform/win/win_events.h"

// The standard object of the window's client area (only OBJID_CLIENT). A window that is gone
// makes the object answer RPC_E_DISCONNECTED.
HRESULT CreateStdAccessibleObject(HWND window, LONG objectId, REFIID riid, void** object);
// The object the window answers to WM_GETOBJECT, or else its standard object.
HRESULT AccessibleObjectFromWindow(HWND window, DWORD objectId, REFIID riid, void** object);
