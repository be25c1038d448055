#pragma once
// TRegistry: keys and values of the per-user store (TRegistryStore) in the framework's way:
// OpenKey (relative to the open key, or absolute with a leading '\'), typed reads and writes,
// ValueExists, DeleteValue, key and value lists. Reading a value of another type, or binary data
// into a buffer too small for it, raises ERegistryException; a write that cannot be stored too.
// Reads use the store as last parsed while its file stays the same; every change is made under
// the store's lock to the file as it is then, so another process's values survive, and fails (as
// an unwritable store does) when another process keeps the lock past LockWait.
#include <memory>

#include "platform/rtl/exceptions.h"
#include "platform/rtl/string_list.h"
#include "platform/win/registry_store.h"

using HKEY = std::uintptr_t;
constexpr HKEY HKEY_CLASSES_ROOT = 0x80000000u;
constexpr HKEY HKEY_CURRENT_USER = 0x80000001u;
constexpr HKEY HKEY_LOCAL_MACHINE = 0x80000002u;
constexpr HKEY HKEY_USERS = 0x80000003u;
constexpr unsigned KEY_READ = 0x20019;
constexpr unsigned KEY_WRITE = 0x20006;
constexpr unsigned KEY_ALL_ACCESS = 0xF003F;

class ERegistryException : public Exception {
public:
    using Exception::Exception;
};

class TRegistry {
public:
    TRegistry();
    explicit TRegistry(unsigned AAccess);
    ~TRegistry();

    HKEY RootKey = HKEY_CURRENT_USER;
    unsigned Access = KEY_ALL_ACCESS;
    // How long a change waits for another process that holds the store's lock, in milliseconds.
    int LockWait = file_lock::default_wait_ms;

    // Opens (and with CanCreate makes) a key; false when it does not exist or cannot be made.
    bool OpenKey(const UnicodeString& Key, bool CanCreate);
    bool OpenKeyReadOnly(const UnicodeString& Key);
    void CloseKey();
    UnicodeString CurrentPath() const { return currentPath_; }
    bool HasCurrentKey() const { return open_; }
    bool KeyExists(const UnicodeString& Key);
    bool DeleteKey(const UnicodeString& Key);
    bool CreateKey(const UnicodeString& Key);
    void GetKeyNames(TStringList* Strings);
    void GetValueNames(TStringList* Strings);

    bool ValueExists(const UnicodeString& Name);
    bool DeleteValue(const UnicodeString& Name);
    // The size of a value in bytes (strings with their terminating zero), -1 when absent.
    int GetDataSize(const UnicodeString& Name);
    TRegDataType GetDataType(const UnicodeString& Name);

    UnicodeString ReadString(const UnicodeString& Name);  // "" when absent
    void WriteString(const UnicodeString& Name, const UnicodeString& Value);
    int ReadInteger(const UnicodeString& Name);
    void WriteInteger(const UnicodeString& Name, int Value);
    bool ReadBool(const UnicodeString& Name);
    void WriteBool(const UnicodeString& Name, bool Value);
    // Copies the value into Buffer (at most BufSize bytes); the number of bytes read (0 when absent).
    int ReadBinaryData(const UnicodeString& Name, void* Buffer, int BufSize);
    void WriteBinaryData(const UnicodeString& Name, const void* Buffer, int BufSize);

private:
    UnicodeString RootName() const;
    UnicodeString FullPath(const UnicodeString& relative) const;
    std::optional<TRegValue> Get(const UnicodeString& Name);
    void Put(const UnicodeString& Name, TRegValue value);
    bool CreateFullKey(const UnicodeString& full);
    TRegistryStore store_;
    UnicodeString currentPath_;  // without the root
    bool open_ = false;
    bool readOnly_ = false;
};
