#include "platform/rtl/exceptions.h"

// Stores both encodings at once, so Message and what() never convert later.
Exception::Exception(UnicodeString message) : message_(std::move(message)), utf8_(Utf16ToUtf8(message_)) {}

Exception::Exception(const char* utf8Message)
    : message_(Utf8ToUtf16(utf8Message ? utf8Message : "")), utf8_(utf8Message ? utf8Message : "") {}
