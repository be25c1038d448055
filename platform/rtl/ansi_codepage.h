#pragma once
// The system's ANSI code page: a platform setting (Windows-1250 by default) with conversion
// through iconv. Characters the code page lacks become '?'.
#include <string>

#include "platform/rtl/unicode_string.h"

int GetACP();                   // 1250 by default
void SetACP(int codePage);      // e.g. 1250, 1252; throws EConvertError for one iconv lacks
std::string UnicodeToAnsi(const UnicodeString& text);
UnicodeString AnsiToUnicode(const std::string& text);
// The same with an explicit code page.
std::string UnicodeToCodePage(const UnicodeString& text, int codePage);
UnicodeString CodePageToUnicode(const std::string& text, int codePage);
