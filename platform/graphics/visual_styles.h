#pragma once
// Visual styles: themed parts of the standard controls (the combo box's drop-down button and the
// push button) in the states normal, hot, pressed and disabled, drawn by the platform's own code.
// The service is used like a library loaded on first use: LoadVisualStyles hands out its three
// functions (each load counted; FreeVisualStyles gives one back), or null when the service is
// switched off, in which case controls draw their classic frames.
#include "platform/graphics/gdi.h"
#include "platform/win/com_types.h"
#include "platform/win/win_types.h"

struct TThemeData;
using HTHEME = TThemeData*;

// Parts and states of the two classes the service knows ("combobox", "button").
constexpr int CP_DROPDOWNBUTTON = 1;
constexpr int CBXS_NORMAL = 1, CBXS_HOT = 2, CBXS_PRESSED = 3, CBXS_DISABLED = 4;
constexpr int BP_PUSHBUTTON = 1;
constexpr int PBS_NORMAL = 1, PBS_HOT = 2, PBS_PRESSED = 3, PBS_DISABLED = 4, PBS_DEFAULTED = 5;

struct TVisualStylesApi {
    // A theme of a class list ("combobox", "button"; several may be given separated by ';'), or
    // null when none of them is known. The window is not used.
    HTHEME (*OpenThemeData)(HWND window, const char16_t* classList);
    HRESULT (*CloseThemeData)(HTHEME theme);
    // Draws the part in the state over rect (clip: null for none). E_INVALIDARG for an unknown
    // theme, part or state.
    HRESULT (*DrawThemeBackground)(HTHEME theme, HDC dc, int part, int state, const RECT* rect, const RECT* clip);
};

// The service's functions (the service counts the loads), or null when it is switched off.
const TVisualStylesApi* LoadVisualStyles();
// Gives one load back; the service is unloaded with the last one (open themes stay valid only
// while it is loaded).
void FreeVisualStyles();
// Switches the service on (the default) or off, as a user who turns visual styles off.
void SetVisualStylesEnabled(bool enabled);
bool VisualStylesEnabled();
// How often the service was loaded from unloaded, and whether it is loaded now (for tests).
int VisualStylesLoadCount();
bool VisualStylesLoaded();
