/*
 * Maps TRegistry calls onto a TRegistryStore addressed by full paths such as
 * HKEY_CURRENT_USER\Software\X, which FullPath builds from the root name and the open key. Reads
 * call store_.Refresh first, and every change goes through store_.Update with LockWait, whose
 * boolean becomes the method's answer or, in Put, an exception. Values are byte vectors: strings
 * as little-endian UTF-16 with a terminating zero, integers as four little-endian bytes.
 */
#include "platform/win/registry.h"

#include <cstring>

namespace {
UnicodeString TrimSlashes(UnicodeString s) {
    while (!s.empty() && s.front() == u'\\') s.erase(0, 1);
    while (!s.empty() && s.back() == u'\\') s.pop_back();
    return s;
}

// Encodes each UTF-16 unit low byte first and ends with two zero bytes, so "ab" becomes 61 00 62
// 00 00 00 and GetDataSize reports 6.
std::vector<std::uint8_t> StringBytes(const UnicodeString& s) {
    std::vector<std::uint8_t> b((s.size() + 1) * 2, 0);
    for (size_t i = 0; i < s.size(); ++i) {
        b[2 * i] = static_cast<std::uint8_t>(s[i] & 0xFF);
        b[2 * i + 1] = static_cast<std::uint8_t>(s[i] >> 8);
    }
    return b;
}

// Reads byte pairs low byte first and stops at the first zero unit; a trailing odd byte is
// ignored, so data without a terminator still decodes.
UnicodeString BytesString(const std::vector<std::uint8_t>& b) {
    UnicodeString s;
    for (size_t i = 0; i + 1 < b.size(); i += 2) {
        char16_t c = static_cast<char16_t>(b[i] | (b[i + 1] << 8));
        if (c == 0) break;
        s += c;
    }
    return s;
}
}  // namespace

TRegistry::TRegistry() = default;
TRegistry::TRegistry(unsigned AAccess) : Access(AAccess) {}
TRegistry::~TRegistry() = default;

// Any RootKey other than the three named ones, HKEY_CURRENT_USER included, yields the current-user
// prefix.
UnicodeString TRegistry::RootName() const {
    switch (RootKey) {
    case HKEY_CLASSES_ROOT: return u"HKEY_CLASSES_ROOT";
    case HKEY_LOCAL_MACHINE: return u"HKEY_LOCAL_MACHINE";
    case HKEY_USERS: return u"HKEY_USERS";
    default: return u"HKEY_CURRENT_USER";
    }
}

// A leading backslash makes the key absolute under the root; otherwise it is appended to the open
// key, or taken from the root when none is open. Example: with Software\App open, "Sub" gives
// HKEY_CURRENT_USER\Software\App\Sub, and an empty relative gives the open key itself.
UnicodeString TRegistry::FullPath(const UnicodeString& relative) const {
    UnicodeString path;
    if (!relative.empty() && relative.front() == u'\\') path = TrimSlashes(relative);
    else if (open_ && !currentPath_.empty()) path = currentPath_ + (relative.empty() ? u"" : u"\\" + TrimSlashes(relative));
    else path = TrimSlashes(relative);
    return path.empty() ? RootName() : RootName() + u"\\" + path;
}

bool TRegistry::OpenKey(const UnicodeString& Key, bool CanCreate) {
    store_.Refresh();
    UnicodeString full = FullPath(Key);
    if (!store_.KeyExists(full)) {
        // A KEY_READ instance never creates keys, and a failed locked update also answers false
        // without opening anything.
        if (!CanCreate || Access == KEY_READ) return false;
        if (!CreateFullKey(full)) return false;
    }
    // Stores the path without the root and its separator: HKEY_CURRENT_USER\A gives A, and the
    // bare root gives an empty path.
    currentPath_ = full.size() > RootName().size() ? full.substr(RootName().size() + 1) : UnicodeString();
    open_ = true;
    readOnly_ = Access == KEY_READ;
    return true;
}

bool TRegistry::OpenKeyReadOnly(const UnicodeString& Key) {
    store_.Refresh();
    UnicodeString full = FullPath(Key);
    if (!store_.KeyExists(full)) return false;
    currentPath_ = full.size() > RootName().size() ? full.substr(RootName().size() + 1) : UnicodeString();
    open_ = true;
    readOnly_ = true;
    return true;
}

void TRegistry::CloseKey() {
    open_ = false;
    currentPath_.clear();
}

bool TRegistry::KeyExists(const UnicodeString& Key) {
    store_.Refresh();
    return store_.KeyExists(FullPath(Key));
}

bool TRegistry::CreateFullKey(const UnicodeString& full) {
    return store_.Update(
        [&](TRegistryStore& s) {
            s.CreateKey(full);
            return true;
        },
        LockWait);
}

bool TRegistry::CreateKey(const UnicodeString& Key) { return CreateFullKey(FullPath(Key)); }

bool TRegistry::DeleteKey(const UnicodeString& Key) {
    const UnicodeString full = FullPath(Key);
    return store_.Update([&](TRegistryStore& s) { return s.DeleteKey(full); }, LockWait);
}

void TRegistry::GetKeyNames(TStringList* Strings) {
    Strings->Clear();
    // The list is cleared even when no key is open, so a caller never sees stale names.
    if (!open_) return;
    store_.Refresh();
    for (auto& n : store_.SubKeys(FullPath(UnicodeString()))) Strings->Add(n);
}

void TRegistry::GetValueNames(TStringList* Strings) {
    Strings->Clear();
    if (!open_) return;
    store_.Refresh();
    for (auto& n : store_.ValueNames(FullPath(UnicodeString()))) Strings->Add(n);
}

std::optional<TRegValue> TRegistry::Get(const UnicodeString& Name) {
    if (!open_) return std::nullopt;
    store_.Refresh();
    return store_.Value(FullPath(UnicodeString()), Name);
}

void TRegistry::Put(const UnicodeString& Name, TRegValue value) {
    // No open key, read-only mode and a failed locked update below all raise the same exception
    // text.
    if (!open_ || readOnly_) throw ERegistryException(u"Failed to set data for '" + Name + u"'");
    const UnicodeString key = FullPath(UnicodeString());
    const bool stored = store_.Update(
        [&](TRegistryStore& s) {
            s.SetValue(key, Name, std::move(value));
            return true;
        },
        LockWait);
    if (!stored) throw ERegistryException(u"Failed to set data for '" + Name + u"'");
}

bool TRegistry::ValueExists(const UnicodeString& Name) { return Get(Name).has_value(); }

bool TRegistry::DeleteValue(const UnicodeString& Name) {
    if (!open_ || readOnly_) return false;
    const UnicodeString key = FullPath(UnicodeString());
    return store_.Update([&](TRegistryStore& s) { return s.DeleteValue(key, Name); }, LockWait);
}

int TRegistry::GetDataSize(const UnicodeString& Name) {
    auto v = Get(Name);
    return v ? static_cast<int>(v->Data.size()) : -1;
}

TRegDataType TRegistry::GetDataType(const UnicodeString& Name) {
    auto v = Get(Name);
    return v ? v->Type : TRegDataType::None;
}

UnicodeString TRegistry::ReadString(const UnicodeString& Name) {
    auto v = Get(Name);
    if (!v) return UnicodeString();
    if (v->Type != TRegDataType::String && v->Type != TRegDataType::ExpandString)
        throw ERegistryException(u"Invalid data type for '" + Name + u"'");
    return BytesString(v->Data);
}

void TRegistry::WriteString(const UnicodeString& Name, const UnicodeString& Value) {
    Put(Name, TRegValue{TRegDataType::String, StringBytes(Value)});
}

int TRegistry::ReadInteger(const UnicodeString& Name) {
    auto v = Get(Name);
    // Unlike ReadString, an absent value throws here, and so does an integer whose length is
    // anything other than four bytes.
    if (!v || v->Type != TRegDataType::Integer || v->Data.size() != 4)
        throw ERegistryException(u"Invalid data type for '" + Name + u"'");
    std::uint32_t x = 0;
    // Little-endian assembly: bytes 2A 00 00 00 give 42, and FF FF FF FF gives -1 through the
    // cast.
    for (int i = 0; i < 4; ++i) x |= static_cast<std::uint32_t>(v->Data[static_cast<size_t>(i)]) << (8 * i);
    return static_cast<int>(x);
}

void TRegistry::WriteInteger(const UnicodeString& Name, int Value) {
    std::vector<std::uint8_t> b(4);
    auto x = static_cast<std::uint32_t>(Value);
    for (int i = 0; i < 4; ++i) b[static_cast<size_t>(i)] = static_cast<std::uint8_t>((x >> (8 * i)) & 0xFF);
    Put(Name, TRegValue{TRegDataType::Integer, std::move(b)});
}

bool TRegistry::ReadBool(const UnicodeString& Name) { return ReadInteger(Name) != 0; }

void TRegistry::WriteBool(const UnicodeString& Name, bool Value) { WriteInteger(Name, Value ? 1 : 0); }

int TRegistry::ReadBinaryData(const UnicodeString& Name, void* Buffer, int BufSize) {
    auto v = Get(Name);
    if (!v) return 0;
    if (v->Type != TRegDataType::Binary) throw ERegistryException(u"Invalid data type for '" + Name + u"'");
    // The size check comes before the copy, so a buffer that is too small is left untouched.
    if (static_cast<int>(v->Data.size()) > BufSize) throw ERegistryException(u"Buffer too small for '" + Name + u"'");
    if (!v->Data.empty()) std::memcpy(Buffer, v->Data.data(), v->Data.size());
    return static_cast<int>(v->Data.size());
}

void TRegistry::WriteBinaryData(const UnicodeString& Name, const void* Buffer, int BufSize) {
    std::vector<std::uint8_t> b;
    // A zero or negative BufSize stores an empty binary value without reading Buffer.
    if (BufSize > 0) b.assign(static_cast<const std::uint8_t*>(Buffer), static_cast<const std::uint8_t*>(Buffer) + BufSize);
    Put(Name, TRegValue{TRegDataType::Binary, std::move(b)});
}
