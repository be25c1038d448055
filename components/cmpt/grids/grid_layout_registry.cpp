/*
 * Encodes column layouts into a versioned little-endian byte record and stores one per grid as a
 * binary value under a key in HKEY_CURRENT_USER. The constructor loads every value that decodes.
 * It also remembers the raw bytes, so changed() writes only records whose encoding differs from
 * what is stored.
 */
#include "components/cmpt/grids/grid_layout_registry.h"

#include <algorithm>

#include "platform/win/registry.h"

namespace config {

namespace {
// The first byte of every record; decode rejects any other value.
constexpr std::uint8_t format_version = 1;

// Little-endian: 80 becomes 50 00 00 00.
void put_u32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// Reads the bytes in order; any read past the end marks the reader failed.
class byte_reader {
public:
    explicit byte_reader(const std::vector<std::uint8_t>& b) : bytes(b) {}
    // Reading past the end yields 0 and sets failed instead of throwing, so decode checks failed
    // once rather than after every read.
    std::uint8_t u8() { return pos < bytes.size() ? bytes[pos++] : (failed = true, 0); }
    std::uint32_t u32() {
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(u8()) << (8 * i);
        return v;
    }
    std::string text(size_t n) {
        if (bytes.size() - pos < n || pos > bytes.size()) {
            failed = true;
            return {};
        }
        std::string s(reinterpret_cast<const char*>(bytes.data() + pos), n);
        pos += n;
        return s;
    }
    // Trailing bytes after the last column also make a record invalid, not only a short one.
    bool done() const { return !failed && pos == bytes.size(); }
    bool failed = false;

private:
    const std::vector<std::uint8_t>& bytes;
    size_t pos = 0;
};
}  // namespace

// Layout: version, three flag bytes, u32 column count, then per column a length byte, the id
// bytes, u32 width and a hidden byte. A visible column "ab" of width 80 takes 02 61 62 50 00 00 00
// 00.
std::vector<std::uint8_t> RegistryGrids::encode(const Grid& g) {
    std::vector<std::uint8_t> out{format_version, g.align_col_on, g.reserved, g.one_row_list};
    put_u32(out, static_cast<std::uint32_t>(g.columns.size()));
    for (const GridColumn& c : g.columns) {
        // The length must fit one byte, so longer ids are stored cut to 255 bytes.
        const size_t n = std::min<size_t>(c.id.size(), 255);
        out.push_back(static_cast<std::uint8_t>(n));
        out.insert(out.end(), c.id.begin(), c.id.begin() + static_cast<std::ptrdiff_t>(n));
        put_u32(out, static_cast<std::uint32_t>(c.width));
        out.push_back(c.hidden);
    }
    return out;
}

bool RegistryGrids::decode(const std::vector<std::uint8_t>& bytes, Grid& g) {
    byte_reader in(bytes);
    if (in.u8() != format_version) return false;
    g.align_col_on = in.u8() != 0;
    g.reserved = in.u8();
    g.one_row_list = in.u8() != 0;
    const std::uint32_t count = in.u32();
    // Every column takes at least six bytes: a count beyond what is there is damage.
    if (in.failed || count > bytes.size() / 6) return false;
    // The loop stops at the first failed read; done() then rejects the partial record.
    g.columns.clear();
    for (std::uint32_t i = 0; i < count && !in.failed; ++i) {
        GridColumn c;
        c.id = in.text(in.u8());
        c.width = static_cast<int>(in.u32());
        c.hidden = in.u8() != 0;
        g.columns.push_back(std::move(c));
    }
    return in.done();
}

// Values that are not binary, or whose reads throw, are skipped one by one, so one bad value does
// not lose the others.
RegistryGrids::RegistryGrids(UnicodeString key) : key_(std::move(key)) {
    TRegistry reg(KEY_READ);
    reg.RootKey = HKEY_CURRENT_USER;
    if (!reg.OpenKeyReadOnly(key_)) return;
    TStringList names;
    reg.GetValueNames(&names);
    for (int i = 0; i < names.Count(); ++i) {
        const UnicodeString name = names.Strings(i);
        std::vector<std::uint8_t> bytes;
        try {
            if (reg.GetDataType(name) != TRegDataType::Binary) continue;
            bytes.resize(static_cast<size_t>(std::max(reg.GetDataSize(name), 0)));
            if (!bytes.empty()) reg.ReadBinaryData(name, bytes.data(), static_cast<int>(bytes.size()));
        } catch (const Exception&) {
            continue;
        }
        Grid g;
        // The bytes are remembered only for records that decode, so an undecodable value is
        // overwritten the first time the grid reports that record.
        if (!decode(bytes, g)) continue;
        g.name = name;
        *add(name) = std::move(g);
        written_[name] = std::move(bytes);
    }
}

// Comparing encodings means a record that is reported again without changes causes no registry
// write.
void RegistryGrids::changed(const Grid& g) {
    std::vector<std::uint8_t> bytes = encode(g);
    auto it = written_.find(g.name);
    if (it != written_.end() && it->second == bytes) return;
    try {
        TRegistry reg;
        reg.RootKey = HKEY_CURRENT_USER;
        // The key is created when missing. written_ is updated only after a successful write, so a
        // failed write is attempted again on the next change.
        if (!reg.OpenKey(key_, true)) return;
        reg.WriteBinaryData(g.name, bytes.data(), static_cast<int>(bytes.size()));
        written_[g.name] = std::move(bytes);
    } catch (const Exception&) {
        // A layout that cannot be stored is simply not kept.
    }
}

}  // namespace config
