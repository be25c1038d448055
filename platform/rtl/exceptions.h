#pragma once
// The framework's exception classes. Message is UTF-16; what() gives it in UTF-8.
#include <stdexcept>
#include <string>

#include "platform/rtl/unicode_string.h"

class Exception : public std::exception {
public:
    explicit Exception(UnicodeString message);
    explicit Exception(const char* utf8Message);
    const UnicodeString& Message() const { return message_; }
    const char* what() const noexcept override { return utf8_.c_str(); }

private:
    UnicodeString message_;
    std::string utf8_;
};

// A call that is not allowed in the object's current state.
class EInvalidOperation : public Exception {
public:
    using Exception::Exception;
};

// A text that does not convert (StrToInt and friends).
class EConvertError : public Exception {
public:
    using Exception::Exception;
};

// An index outside a list.
class EListError : public Exception {
public:
    using Exception::Exception;
};

// A file that cannot be created, read or written.
class EFileError : public Exception {
public:
    using Exception::Exception;
};
