/*
 * Swaps the process-wide decimal separator for one scope and puts the saved one back on
 * destruction. Copying is deleted, so the separator is restored exactly once.
 */
#pragma once
#include "platform/rtl/format_settings.h"

// Sets the process's decimal separator for one scope.
class SeparatorScope {
public:
    explicit SeparatorScope(char16_t separator) : saved_(FormatSettings().DecimalSeparator) {
        FormatSettings().DecimalSeparator = separator;
    }
    ~SeparatorScope() { FormatSettings().DecimalSeparator = saved_; }
    SeparatorScope(const SeparatorScope&) = delete;
    SeparatorScope& operator=(const SeparatorScope&) = delete;

private:
    char16_t saved_;
};
