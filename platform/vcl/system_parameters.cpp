/*
 * Answers the window-metric queries with fixed sizes. Only the screen size comes from the global
 * Screen object, and the scroll bar size comes from kScrollBarSize. SystemParametersInfoW fills a
 * caller's NONCLIENTMETRICSW with the same figures, plus fonts built from a default TFontData.
 */
#include "platform/vcl/system_parameters.h"

#include "platform/vcl/screen.h"
#include "platform/vcl/scroll_bar_model.h"

int GetSystemMetrics(int index) {
    switch (index) {
    // Without a Screen object the screen size reads as 0 instead of failing.
    case SM_CXSCREEN: return Screen ? Screen->Width() : 0;
    case SM_CYSCREEN: return Screen ? Screen->Height() : 0;
    case SM_CXVSCROLL:
    case SM_CYHSCROLL: return kScrollBarSize;
    case SM_CYCAPTION: return 22;
    default: return 0;
    }
}

BOOL SystemParametersInfoW(UINT action, UINT param, void* data, UINT) {
    if (action != SPI_GETNONCLIENTMETRICS || !data) return FALSE;
    auto* m = static_cast<NONCLIENTMETRICSW*>(data);
    // Both param and the record's cbSize must equal the struct size; on a mismatch the call
    // returns FALSE before anything is written.
    if (param != sizeof(NONCLIENTMETRICSW) || m->cbSize != sizeof(NONCLIENTMETRICSW)) return FALSE;
    // The platform's user-interface font (the one controls start with) serves every purpose.
    const LOGFONTW ui = FontDataToLogFont(TFontData{});
    LOGFONTW bold = ui;
    bold.lfWeight = FW_BOLD;
    *m = NONCLIENTMETRICSW{};
    m->iBorderWidth = 1;
    m->iScrollWidth = m->iScrollHeight = kScrollBarSize;
    m->iCaptionWidth = m->iCaptionHeight = 22;
    m->lfCaptionFont = bold;
    m->iSmCaptionWidth = m->iSmCaptionHeight = 16;
    m->lfSmCaptionFont = bold;
    m->iMenuWidth = m->iMenuHeight = 19;
    m->lfMenuFont = m->lfStatusFont = m->lfMessageFont = ui;
    return TRUE;
}
