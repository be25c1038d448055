#pragma once
// TCreateParams: what a windowed control asks of its window when the window is made
// (CreateParams fills it; overrides change the bits, e.g. clear WS_CHILD or CS_DROPSHADOW).
#include "platform/rtl/unicode_string.h"
#include "platform/win/messages.h"

struct WNDCLASS {
    UINT style = 0;
    UnicodeString lpszClassName;
};

struct TCreateParams {
    UnicodeString Caption;
    DWORD Style = 0;
    DWORD ExStyle = 0;
    int X = 0;
    int Y = 0;
    int Width = 0;
    int Height = 0;
    HWND WndParent = nullptr;
    void* Param = nullptr;
    WNDCLASS WindowClass;
    UnicodeString WinClassName;
};
