#pragma once
// TRegistryStore: the per-user store that stands in for the registry's keys and values. Keys are
// paths ("HKEY_CURRENT_USER\Software\Maker\Common", compared without regard to letter case); values
// are typed byte strings. The whole store lives in one file under the user's configuration folder
// ($XDG_CONFIG_HOME or ~/.config, then "ardenview/registry.dat"). Every change is one Update: under
// an advisory lock on "registry.dat.lock" beside the store (never deleted), the file is read as it
// is then, changed and replaced atomically (written to a temporary file, then renamed), so two
// processes writing at once keep each other's values and a crash never leaves half a file (the
// temporary file of a writer that died is removed by the next Update). A lock file that cannot be
// used at all lets the writes go ahead without it (see file_lock): a second writer's value may then
// be lost, as before the lock. Reads take no lock: they may keep the parsed file for as long as the
// file at the path is the same one (device, inode, size and modification time). Only a regular file
// is read or written: anything else at the path (a folder, a FIFO) reads as an empty store, is
// never written over, and is reported once a process on standard error. A damaged file reads as
// empty; before the next write it is kept whole under the first free name of "registry.dat.bad",
// "registry.dat.bad.1", ... (reported on standard error), and nothing is written when it cannot be
// kept.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/rtl/file_lock.h"
#include "platform/rtl/regular_file.h"
#include "platform/rtl/unicode_string.h"

enum class TRegDataType : std::uint32_t { None = 0, String = 1, ExpandString = 2, Binary = 3, Integer = 4 };

struct TRegValue {
    TRegDataType Type = TRegDataType::None;
    std::vector<std::uint8_t> Data;
};

class TRegistryStore {
public:
    // The file of the store (the user's one unless SetPath chose another).
    static std::string DefaultPath();
    static void SetPath(const std::string& path);  // empty: back to the default
    static std::string Path();

    // Reads the current file. False when it was damaged (the store is then empty).
    bool Load();
    // Load, unless the file at the path is still the one this store read last.
    bool Refresh();
    // Takes the store's lock (waiting at most lock_wait_ms for another writer), removes what
    // writers that died left of their temporaries, reads the file as it is now, applies `change`
    // to this store and, when `change` returns true, writes the file. A lock that cannot be used
    // at all (see file_lock) does not stop the write. False when another writer kept the lock,
    // none could be had now, `change` changed nothing or the file could not be written.
    bool Update(const std::function<bool(TRegistryStore&)>& change, int lock_wait_ms = file_lock::default_wait_ms);
    // How many times a store file was read and parsed in this process.
    static std::uint64_t Loads();

    bool KeyExists(const UnicodeString& key) const;
    void CreateKey(const UnicodeString& key);
    // Deletes the key with its values and sub-keys.
    bool DeleteKey(const UnicodeString& key);
    std::vector<UnicodeString> SubKeys(const UnicodeString& key) const;
    std::vector<UnicodeString> ValueNames(const UnicodeString& key) const;
    std::optional<TRegValue> Value(const UnicodeString& key, const UnicodeString& name) const;
    void SetValue(const UnicodeString& key, const UnicodeString& name, TRegValue value);
    bool DeleteValue(const UnicodeString& key, const UnicodeString& name);

private:
    struct Key {
        UnicodeString Name;  // as first written
        std::map<UnicodeString, std::pair<UnicodeString, TRegValue>> Values;  // folded name -> (name, value)
    };
    // Writes the file atomically; false when it could not be written. Only under Update's lock.
    bool Save();
    static UnicodeString Fold(const UnicodeString& s);
    std::map<UnicodeString, Key> keys_;  // folded path -> key
    bool damaged_ = false;
    bool loaded_ = false;  // keys_ hold the regular file of stamp_
    file_stamp stamp_;
};
