#pragma once
// String, number and file-name helpers of the runtime library.
#include <string>

#include "platform/rtl/exceptions.h"
#include "platform/rtl/format_settings.h"
#include "platform/rtl/unicode_string.h"

// Removes leading and trailing characters <= U+0020 (spaces and control characters).
UnicodeString Trim(const UnicodeString& s);
UnicodeString TrimLeft(const UnicodeString& s);
UnicodeString TrimRight(const UnicodeString& s);
UnicodeString UpperCase(const UnicodeString& s);  // ASCII letters only
UnicodeString LowerCase(const UnicodeString& s);  // ASCII letters only

UnicodeString IntToStr(long long value);
// Strict decimal: an optional sign and at least one digit, nothing else (no spaces, no hex);
// the value must fit into int. Throws EConvertError otherwise.
int StrToInt(const UnicodeString& s);
long long StrToInt64(const UnicodeString& s);
int StrToIntDef(const UnicodeString& s, int defaultValue);
bool TryStrToInt(const UnicodeString& s, int& value);
// The shortest text that reads back as the same double (up to 15 significant digits, as the
// framework's general format), with FormatSettings().DecimalSeparator; no thousands separators.
UnicodeString FloatToStr(double value);
// Reads a decimal number written with FormatSettings().DecimalSeparator; throws EConvertError.
double StrToFloat(const UnicodeString& s);
bool TryStrToFloat(const UnicodeString& s, double& value);

// File names (both '/' and '\\' separate folders).
UnicodeString ExtractFilePath(const UnicodeString& fileName);  // up to and including the last separator
UnicodeString ExtractFileName(const UnicodeString& fileName);  // after the last separator
UnicodeString ExtractFileExt(const UnicodeString& fileName);   // from the last '.' of the name, "" when none
UnicodeString IncludeTrailingPathDelimiter(const UnicodeString& dir);
// Creates the folder and every missing parent; true when it exists afterwards.
bool ForceDirectories(const UnicodeString& dir);
bool FileExists(const UnicodeString& fileName);
bool DirectoryExists(const UnicodeString& dir);
bool DeleteFile(const UnicodeString& fileName);
