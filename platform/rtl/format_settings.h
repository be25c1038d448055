#pragma once
// The process-wide number and date format settings (the framework's FormatSettings).
// Defaults: '.' decimal separator, U+00A0 thousands separator, "yyyy-mm-dd" short dates.
// Tests set other values; every formatter and parser of the system reads them from here.
#include "platform/rtl/unicode_string.h"

struct TFormatSettings {
    char16_t DecimalSeparator = u'.';
    char16_t ThousandSeparator = u'\u00A0';
    char16_t DateSeparator = u'-';
    UnicodeString ShortDateFormat = u"yyyy-mm-dd";
};

// The one instance of the process (shared by the viewer and the plug-in through the platform library).
TFormatSettings& FormatSettings();
