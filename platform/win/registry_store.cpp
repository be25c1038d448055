/*
 * Keeps a case-insensitive tree of keys and typed values in memory and stores it as one binary
 * file: an 8-byte header, then a key count, and for each key its name, value count and each
 * value's name, type and bytes, with every number a 4-byte little-endian integer and every text
 * length-prefixed UTF-8. Load parses the file and Refresh skips that parse while the file's stamp
 * is unchanged. Update takes the lock, reloads, applies the caller's change and then calls Save,
 * which writes a temporary file and renames it over the store. The path override and the parse
 * counter are shared by every store in the process.
 */
#include "platform/win/registry_store.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "platform/rtl/dead_writers.h"
#include "platform/rtl/file_lock.h"
#include "platform/rtl/regular_file.h"
#include "platform/win/char_upper.h"

namespace {
constexpr char kMagic[8] = {'A', 'R', 'D', 'V', 'R', 'E', 'G', '1'};
// A writer's temporary beside the store: "registry.dat.tmp<pid>".
constexpr temporary_naming kTemporaryNaming{".tmp", 0};
// Empty means the default path; the static lives for the whole process and is set only through
// SetPath.
std::string& PathOverride() {
    static std::string p;
    return p;
}
// Counts only reads that reached parsing, so tests can tell whether Refresh reused the parsed
// keys.
std::atomic<std::uint64_t> loads{0};

// Says once a process that the store is not a file it can use.
void tell_not_regular(const std::string& path) {
    static std::atomic<bool> told{false};
    // exchange returns the previous value, so only the first caller in the process prints, even
    // when threads race.
    if (told.exchange(true)) return;
    std::fprintf(stderr, "registry store %s is not a regular file: read as empty, not written\n", path.c_str());
}

void PutU32(std::string& out, std::uint32_t v) {
    // Lowest byte first: 0x01020304 is pushed as 04 03 02 01.
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
// A length of 2 followed by its bytes for "ab": 02 00 00 00 'a' 'b'.
void PutText(std::string& out, const UnicodeString& s) {
    std::string u = Utf16ToUtf8(s);
    PutU32(out, static_cast<std::uint32_t>(u.size()));
    out += u;
}

// Parses from pos forward; once ok turns false every later read also fails and returns empty, so
// callers check ok only at loop bounds and at the end.
struct Reader {
    const std::string& data;
    size_t pos = 0;
    bool ok = true;
    std::uint32_t U32() {
        if (pos + 4 > data.size()) {
            ok = false;
            return 0;
        }
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(static_cast<unsigned char>(data[pos + static_cast<size_t>(i)])) << (8 * i);
        pos += 4;
        return v;
    }
    std::string Bytes() {
        std::uint32_t n = U32();
        // pos never exceeds data.size(), so the subtraction cannot wrap; with size 10, pos 8 and n
        // 5, 5 > 2 marks the data short.
        if (!ok || n > data.size() - pos) {
            ok = false;
            return std::string();
        }
        std::string s = data.substr(pos, n);
        pos += n;
        return s;
    }
};
}  // namespace

std::string TRegistryStore::DefaultPath() {
    std::filesystem::path base;
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg) base = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home) base = std::filesystem::path(home) / ".config";
    else base = std::filesystem::temp_directory_path();
    return (base / "ardenview" / "registry.dat").string();
}

void TRegistryStore::SetPath(const std::string& path) { PathOverride() = path; }

std::string TRegistryStore::Path() { return PathOverride().empty() ? DefaultPath() : PathOverride(); }

UnicodeString TRegistryStore::Fold(const UnicodeString& s) {
    UnicodeString f = s;
    CharUpperBuffW(f.data(), static_cast<std::uint32_t>(f.size()));
    return f;
}

std::uint64_t TRegistryStore::Loads() { return loads.load(); }

bool TRegistryStore::Load() {
    // Everything is reset first, so a missing or unreadable file leaves an empty, undamaged,
    // unloaded store.
    keys_.clear();
    damaged_ = false;
    loaded_ = false;
    const std::string path = Path();
    std::string data;
    file_stamp stamp;
    switch (read_regular_file(path, data, &stamp)) {
    case regular_file_read::ok: break;
    case regular_file_read::not_regular:
        tell_not_regular(path);
        return true;
    case regular_file_read::missing:
    case regular_file_read::too_large:  // never, without a limit
    // loaded_ stays false in all these cases, so the next Refresh reads again.
    case regular_file_read::failed: return true;  // no file yet (or none to read): an empty store
    }
    ++loads;
    stamp_ = stamp;
    loaded_ = true;
    if (data.size() < sizeof(kMagic) || data.compare(0, sizeof(kMagic), kMagic, sizeof(kMagic)) != 0) {
        // A zero-byte file counts as an empty store, not a damaged one; any other short or
        // wrong-header file is damaged.
        damaged_ = !data.empty();
        return !damaged_;
    }
    Reader r{data, sizeof(kMagic)};
    std::uint32_t keyCount = r.U32();
    for (std::uint32_t k = 0; r.ok && k < keyCount; ++k) {
        Key key;
        key.Name = Utf8ToUtf16(r.Bytes());
        std::uint32_t valueCount = r.U32();
        for (std::uint32_t v = 0; r.ok && v < valueCount; ++v) {
            UnicodeString name = Utf8ToUtf16(r.Bytes());
            TRegValue value;
            value.Type = static_cast<TRegDataType>(r.U32());
            std::string bytes = r.Bytes();
            value.Data.assign(bytes.begin(), bytes.end());
            // Values are keyed by their folded name, so names differing only in case collapse and
            // the later one wins; the original spelling is kept beside the value.
            key.Values[Fold(name)] = {name, std::move(value)};
        }
        // A key whose read ran out is not kept, but the loop stops anyway and the whole store is
        // cleared below.
        if (r.ok) keys_[Fold(key.Name)] = std::move(key);
    }
    // Bytes left over after the last key also count as damage, not only a short read.
    if (!r.ok || r.pos != data.size()) {
        keys_.clear();
        damaged_ = true;
        return false;
    }
    return true;
}

bool TRegistryStore::Refresh() {
    file_stamp now;
    // A path that is no longer a regular file, or a changed stamp, falls through to a full Load.
    if (loaded_ && kind_of_path(Path(), &now) == path_kind::regular && now == stamp_) return !damaged_;
    return Load();
}

bool TRegistryStore::Update(const std::function<bool(TRegistryStore&)>& change, int lock_wait_ms) {
    const file_lock lock(lock_file_beside(Path()), lock_wait_ms);
    if (!lock.lets_write()) return false;
    remove_dead_writers_temporaries(Path(), kTemporaryNaming);
    // Always read again, even when the stamp matches the last read: another writer's file may
    // reuse a freed inode and have the same size, and a modification time moves in coarse ticks,
    // so an equal stamp does not prove the file is the one read.
    Load();
    // Save runs only when change returns true, so a change that alters nothing leaves the file
    // untouched.
    return change(*this) && Save();
}

bool TRegistryStore::Save() {
    namespace fs = std::filesystem;
    fs::path target(Path());
    // Whatever is read next comes from the file, whether this write succeeds or not.
    loaded_ = false;
    // Any other kind of object at the path is never replaced; a missing path is allowed and is
    // created by the rename below.
    if (kind_of_path(target.string()) == path_kind::other) {
        tell_not_regular(target.string());
        return false;
    }
    std::string out(kMagic, sizeof(kMagic));
    PutU32(out, static_cast<std::uint32_t>(keys_.size()));
    for (auto& [folded, key] : keys_) {
        PutText(out, key.Name);
        PutU32(out, static_cast<std::uint32_t>(key.Values.size()));
        for (auto& [f, nv] : key.Values) {
            PutText(out, nv.first);
            PutU32(out, static_cast<std::uint32_t>(nv.second.Type));
            PutU32(out, static_cast<std::uint32_t>(nv.second.Data.size()));
            out.append(nv.second.Data.begin(), nv.second.Data.end());
        }
    }
    std::error_code ec;
    // The damaged file is renamed away before writing, so the rename below cannot destroy it;
    // damaged_ clears only once it is kept.
    if (damaged_ && kind_of_path(target.string()) == path_kind::regular) {
        // The damaged file is kept whole under the first free backup name; without one, nothing
        // is written over it.
        const std::string backup = rename_to_free_name(target.string(), [&](int n) {
            return target.string() + ".bad" + (n == 0 ? std::string() : "." + std::to_string(n));
        });
        if (backup.empty()) return false;
        std::fprintf(stderr, "registry store %s was damaged: kept as %s\n", target.string().c_str(), backup.c_str());
        damaged_ = false;
    }
    // The process id in the name keeps concurrent writers off each other's temporaries and matches
    // kTemporaryNaming for cleanup.
    fs::path temp = target.string() + kTemporaryNaming.infix + std::to_string(static_cast<long>(::getpid()));
    {
        std::ofstream f(temp, std::ios::binary | std::ios::trunc);
        if (!f) return false;
        f.write(out.data(), static_cast<std::streamsize>(out.size()));
        f.flush();
        if (!f) {
            f.close();
            fs::remove(temp, ec);
            return false;
        }
    }
    // The rename replaces the target in one step, so readers see either the old file or the
    // complete new one.
    fs::rename(temp, target, ec);
    if (ec) {
        fs::remove(temp, ec);
        return false;
    }
    return true;
}

bool TRegistryStore::KeyExists(const UnicodeString& key) const { return keys_.count(Fold(key)) != 0; }

void TRegistryStore::CreateKey(const UnicodeString& key) {
    // Every key on the way exists too.
    size_t pos = 0;
    // For "A\B\C" the loop creates "A", then "A\B", then "A\B\C"; a leading or doubled backslash
    // gives an empty part, which is skipped.
    for (;;) {
        size_t sep = key.find(u'\\', pos);
        UnicodeString part = key.substr(0, sep);
        if (!part.empty()) {
            Key& k = keys_[Fold(part)];
            // An existing key keeps the spelling it was first created with.
            if (k.Name.empty()) k.Name = part;
        }
        if (sep == UnicodeString::npos) break;
        pos = sep + 1;
    }
}

bool TRegistryStore::DeleteKey(const UnicodeString& key) {
    UnicodeString f = Fold(key);
    bool found = false;
    for (auto it = keys_.begin(); it != keys_.end();) {
        // Matches the key itself or anything below it: deleting "A" removes "A\B" but not "AB".
        bool under = it->first == f || (it->first.size() > f.size() && it->first.compare(0, f.size(), f) == 0 && it->first[f.size()] == u'\\');
        if (under) {
            it = keys_.erase(it);
            found = true;
        } else {
            ++it;
        }
    }
    return found;
}

std::vector<UnicodeString> TRegistryStore::SubKeys(const UnicodeString& key) const {
    std::vector<UnicodeString> out;
    UnicodeString f = Fold(key) + u"\\";
    for (auto& [folded, k] : keys_) {
        if (folded.size() <= f.size() || folded.compare(0, f.size(), f) != 0) continue;
        // Only direct children: under "A", "A\B" is listed as "B" but "A\B\C" is skipped.
        if (folded.find(u'\\', f.size()) != UnicodeString::npos) continue;
        // Folding keeps the length, so cutting the original name at the folded prefix's size
        // yields the child's own spelling.
        out.push_back(k.Name.substr(f.size()));
    }
    return out;
}

std::vector<UnicodeString> TRegistryStore::ValueNames(const UnicodeString& key) const {
    std::vector<UnicodeString> out;
    auto it = keys_.find(Fold(key));
    if (it == keys_.end()) return out;
    for (auto& [f, nv] : it->second.Values) out.push_back(nv.first);
    return out;
}

std::optional<TRegValue> TRegistryStore::Value(const UnicodeString& key, const UnicodeString& name) const {
    auto it = keys_.find(Fold(key));
    if (it == keys_.end()) return std::nullopt;
    auto v = it->second.Values.find(Fold(name));
    if (v == it->second.Values.end()) return std::nullopt;
    return v->second.second;
}

void TRegistryStore::SetValue(const UnicodeString& key, const UnicodeString& name, TRegValue value) {
    // Creating the path first makes every parent key exist before the value is stored.
    CreateKey(key);
    keys_[Fold(key)].Values[Fold(name)] = {name, std::move(value)};
}

bool TRegistryStore::DeleteValue(const UnicodeString& key, const UnicodeString& name) {
    auto it = keys_.find(Fold(key));
    if (it == keys_.end()) return false;
    return it->second.Values.erase(Fold(name)) != 0;
}
