#pragma once
// The process-wide number and date format settings (the framework's FormatSettings).
// Defaults: '.' decimal separator, U+00A0 thousands separator, "yyyy-mm-dd" short dates, English
// month and day names.
// Tests set other values; every formatter and parser of the system reads them from here.
#include "platform/rtl/unicode_string.h"

struct TFormatSettings {
    char16_t DecimalSeparator = u'.';
    char16_t ThousandSeparator = u'\u00A0';
    char16_t DateSeparator = u'-';
    UnicodeString ShortDateFormat = u"yyyy-mm-dd";
    // Month names (January first) and short day names (Sunday first), for calendars.
    UnicodeString LongMonthNames[12] = {u"January", u"February", u"March",     u"April",   u"May",      u"June",
                                        u"July",    u"August",   u"September", u"October", u"November", u"December"};
    UnicodeString ShortDayNames[7] = {u"Sun", u"Mon", u"Tue", u"Wed", u"Thu", u"Fri", u"Sat"};
};

// The one instance of the process (shared by the viewer and the plug-in through the platform library).
TFormatSettings& FormatSettings();
