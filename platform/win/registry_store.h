#pragma once
// TRegistryStore: the per-user store that stands in for the registry's keys and values. Keys are
// paths ("HKEY_CURRENT_USER\Software\Maker\Common", compared without regard to letter case);
// values are typed byte strings. The whole store lives in one file under the user's
// configuration folder ($XDG_CONFIG_HOME or ~/.config, then "ardenview/registry.dat"), read before
// each use and replaced atomically (written to a temporary file, then renamed) on each change, so
// a crash never leaves half a file. A damaged file reads as empty and is kept aside as ".bad"
// before the next write.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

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
    // Writes the file atomically; false when it could not be written.
    bool Save() const;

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
    static UnicodeString Fold(const UnicodeString& s);
    std::map<UnicodeString, Key> keys_;  // folded path -> key
    bool damaged_ = false;
};
