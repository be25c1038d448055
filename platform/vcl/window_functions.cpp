/*
 * Implements the window API functions on top of the controls that own handles. Most of them look
 * the control up with FindControl and answer FALSE, 0 or null when the handle is not a control's.
 * Invalidation and validation act on the surface of the root control's top-level window. A child's
 * rectangle is clipped to its client area and then shifted by the child's surface origin into
 * surface coordinates. Window bits, rectangles, visibility and enabled state are read from the
 * control's current properties.
 */
#include "platform/vcl/window_functions.h"

#include "platform/vcl/control.h"
#include "platform/vcl/top_level_window.h"
#include "platform/vcl/win_control.h"

BOOL InvalidateRect(HWND hWnd, const TRect* lpRect, BOOL) {
    TWinControl* c = FindControl(hWnd);
    if (!c) return FALSE;
    if (!lpRect) {
        c->Invalidate();
        return TRUE;
    }
    TWinControl* root = c->RootControl();
    // With no top-level window at the root, or a control that is not showing, there is nothing to
    // repaint, yet TRUE is returned. Example: client (0,0,100,50) and lpRect (80,40,120,60)
    // intersect to (80,40,100,50), which becomes (90,60,110,70) with surface origin (10,20).
    if (!root->TopLevelWindow() || !c->Showing()) return TRUE;
    TPoint o = c->SurfaceOrigin(true);
    TRect r = lpRect->Intersect(c->GetClientRect());
    r.Offset(o.X, o.Y);
    root->TopLevelWindow()->Invalidate(r);
    return TRUE;
}

BOOL ValidateRect(HWND hWnd, const TRect* lpRect) {
    TWinControl* c = FindControl(hWnd);
    if (!c) return FALSE;
    TWinControl* root = c->RootControl();
    if (!root->TopLevelWindow()) return TRUE;
    // Unlike InvalidateRect, this does not check Showing, and a null rectangle stands for the
    // whole client area.
    TRect r = lpRect ? lpRect->Intersect(c->GetClientRect()) : c->GetClientRect();
    const TPoint o = c->SurfaceOrigin(true);
    r.Offset(o.X, o.Y);
    root->TopLevelWindow()->Validate(r);
    return TRUE;
}

BOOL UpdateWindow(HWND hWnd) {
    TWinControl* c = FindControl(hWnd);
    if (!c) return FALSE;
    c->Update();
    return TRUE;
}

BOOL RedrawWindow(HWND hWnd, const TRect* lprcUpdate, const void*, UINT flags) {
    TWinControl* c = FindControl(hWnd);
    if (!c) return FALSE;
    if (flags & RDW_INVALIDATE) {
        // RDW_FRAME invalidates the whole control and ignores lprcUpdate. The region argument,
        // RDW_ERASE and RDW_ALLCHILDREN are not looked at.
        if (flags & RDW_FRAME) c->Invalidate();
        else InvalidateRect(hWnd, lprcUpdate, FALSE);
    }
    if (flags & RDW_UPDATENOW) c->Update();
    return TRUE;
}

BOOL GetClientRect(HWND hWnd, TRect* lpRect) {
    TWinControl* c = FindControl(hWnd);
    if (!c || !lpRect) return FALSE;
    *lpRect = c->GetClientRect();
    return TRUE;
}

BOOL GetWindowRect(HWND hWnd, TRect* lpRect) {
    TWinControl* c = FindControl(hWnd);
    if (!c || !lpRect) return FALSE;
    // The client origin is moved back by the left and top non-client insets, and the rectangle
    // spans the control's full width and height. Example: origin (110,230), insets left 8 and top
    // 30, size 300×200 gives (102,200,402,400).
    TPoint o = c->ClientOrigin();
    TRect ins = c->NonClientInsets();
    *lpRect = TRect(o.X - ins.Left, o.Y - ins.Top, o.X - ins.Left + c->GetWidth(), o.Y - ins.Top + c->GetHeight());
    return TRUE;
}

BOOL ScreenToClient(HWND hWnd, TPoint* lpPoint) {
    TWinControl* c = FindControl(hWnd);
    if (!c || !lpPoint) return FALSE;
    *lpPoint = c->ScreenToClient(*lpPoint);
    return TRUE;
}

BOOL ClientToScreen(HWND hWnd, TPoint* lpPoint) {
    TWinControl* c = FindControl(hWnd);
    if (!c || !lpPoint) return FALSE;
    *lpPoint = c->ClientToScreen(*lpPoint);
    return TRUE;
}

LONG GetWindowLong(HWND hWnd, int nIndex) {
    TWinControl* c = FindControl(hWnd);
    if (!c) return 0;
    const TCreateParams& p = c->WindowParams();
    if (nIndex == GWL_STYLE) {
        // WS_VISIBLE and WS_DISABLED are rebuilt from the live Showing and Enabled state rather
        // than kept from creation. Other indices answer 0.
        DWORD style = p.Style & ~(WS_VISIBLE | WS_DISABLED);
        if (c->Showing()) style |= WS_VISIBLE;
        if (!c->GetEnabled()) style |= WS_DISABLED;
        return static_cast<LONG>(style);
    }
    if (nIndex == GWL_EXSTYLE) return static_cast<LONG>(p.ExStyle);
    return 0;
}

BOOL SetWindowMinClientSize(HWND hWnd, int width, int height) {
    TWinControl* c = FindControl(hWnd);
    if (!c || !c->TopLevelWindow()) return FALSE;
    c->TopLevelWindow()->SetMinClientSize(TSize(width, height));
    return TRUE;
}

BOOL IsWindowVisible(HWND hWnd) {
    TWinControl* c = FindControl(hWnd);
    return c && c->Showing() ? TRUE : FALSE;
}

BOOL IsWindowEnabled(HWND hWnd) {
    TWinControl* c = FindControl(hWnd);
    return c && c->IsEnabledInChain() ? TRUE : FALSE;
}

BOOL EnableWindow(HWND hWnd, BOOL bEnable) {
    TWinControl* c = FindControl(hWnd);
    if (!c) return FALSE;
    // The result reports the previous state: TRUE when the control was disabled before the call.
    bool wasDisabled = !c->GetEnabled();
    c->SetEnabled(bEnable != FALSE);
    return wasDisabled ? TRUE : FALSE;
}

HWND GetParent(HWND hWnd) {
    TWinControl* c = FindControl(hWnd);
    if (!c) return nullptr;
    // Handle() makes the parent's handle if it does not exist yet. A control with no parent
    // control reports the outside window it was placed in, or null.
    if (c->GetParent()) return c->GetParent()->Handle();
    return c->GetParentWindow();
}

TCanvas* GetDC(HWND hWnd) {
    TWinControl* c = FindControl(hWnd);
    return c ? c->ClientCanvas() : nullptr;
}

TCanvas* GetWindowDC(HWND hWnd) {
    TWinControl* c = FindControl(hWnd);
    return c ? c->WindowCanvas() : nullptr;
}

int ReleaseDC(HWND, TCanvas*) { return 1; }
