#pragma once
// The window system's metrics and settings that the ported code asks for: GetSystemMetrics (scroll
// bar sizes, the screen) and SystemParametersInfoW for the non-client metrics with the fonts of
// captions, menus, status lines and message boxes.
#include "platform/graphics/gdi.h"
#include "platform/win/win_types.h"

constexpr int SM_CXSCREEN = 0, SM_CYSCREEN = 1, SM_CXVSCROLL = 2, SM_CYHSCROLL = 3, SM_CYCAPTION = 4;
// 0 for an index the platform does not know.
int GetSystemMetrics(int index);

struct NONCLIENTMETRICSW {
    UINT cbSize = sizeof(NONCLIENTMETRICSW);
    int iBorderWidth = 0;
    int iScrollWidth = 0;
    int iScrollHeight = 0;
    int iCaptionWidth = 0;
    int iCaptionHeight = 0;
    LOGFONTW lfCaptionFont;
    int iSmCaptionWidth = 0;
    int iSmCaptionHeight = 0;
    LOGFONTW lfSmCaptionFont;
    int iMenuWidth = 0;
    int iMenuHeight = 0;
    LOGFONTW lfMenuFont;
    LOGFONTW lfStatusFont;
    LOGFONTW lfMessageFont;
};

constexpr UINT SPI_GETNONCLIENTMETRICS = 0x0029;
// SPI_GETNONCLIENTMETRICS with param = cbSize = sizeof(NONCLIENTMETRICSW) fills the record; any
// other action or size fails (FALSE) and leaves it as it was.
BOOL SystemParametersInfoW(UINT action, UINT param, void* data, UINT winIni);
