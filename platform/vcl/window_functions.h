#pragma once
// The window functions of the API that work on the controls behind handles: invalidation,
// rectangles, coordinates, window bits, device contexts.
#include "platform/graphics/canvas.h"
#include "platform/graphics/types.h"
#include "platform/win/messages.h"

BOOL InvalidateRect(HWND hWnd, const TRect* lpRect, BOOL bErase);
// Takes a part of the client area (all of it for null) out of what waits to be painted: a control
// that made itself invalid while it paints anyway stops the second paint.
BOOL ValidateRect(HWND hWnd, const TRect* lpRect);
BOOL UpdateWindow(HWND hWnd);
constexpr UINT RDW_INVALIDATE = 0x0001;
constexpr UINT RDW_ERASE = 0x0004;
constexpr UINT RDW_FRAME = 0x0400;
constexpr UINT RDW_UPDATENOW = 0x0100;
constexpr UINT RDW_ALLCHILDREN = 0x0080;
BOOL RedrawWindow(HWND hWnd, const TRect* lprcUpdate, const void* hrgnUpdate, UINT flags);
BOOL GetClientRect(HWND hWnd, TRect* lpRect);
// The window rectangle on the screen.
BOOL GetWindowRect(HWND hWnd, TRect* lpRect);
BOOL ScreenToClient(HWND hWnd, TPoint* lpPoint);
BOOL ClientToScreen(HWND hWnd, TPoint* lpPoint);
LONG GetWindowLong(HWND hWnd, int nIndex);
// Tells the window system the smallest client size a top-level window may be sized to by the user
// (its own sizing; WM_SIZING corrections stay the window's). FALSE for a window not shown yet.
BOOL SetWindowMinClientSize(HWND hWnd, int width, int height);
BOOL IsWindowVisible(HWND hWnd);
BOOL IsWindowEnabled(HWND hWnd);
BOOL EnableWindow(HWND hWnd, BOOL bEnable);
HWND GetParent(HWND hWnd);
// The canvas over the client area (GetDC) or the whole window (GetWindowDC); null for a handle
// that is not a control's. The control owns it: ReleaseDC does nothing but is kept for symmetry.
TCanvas* GetDC(HWND hWnd);
TCanvas* GetWindowDC(HWND hWnd);
int ReleaseDC(HWND hWnd, TCanvas* hDC);
