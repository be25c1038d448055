#pragma once
// The plug-in's small saved files (search history, saved filters, saved select lists, and the
// column layouts to come), each a list kept in memory and written whole. SavedFile<Layout> does
// what they share: the version at the head, the size limit, telling a sound file from a damaged
// one, moving a file that does not read cleanly aside before it is overwritten, and replacing a
// file without ever leaving it half written. A layout supplies only its own entries.
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>

#include "platform/rtl/unicode_string.h"
#include "plugin/query/byte_fields.h"

// How reading a saved file went.
enum class SavedFileStatus {
    ok,               // read whole, nothing after the list
    missing,          // no such file (or it cannot be opened)
    damaged,          // too short, a count or length beyond the file, or larger than the size limit
    unknown_version,  // a version this program does not understand; the list stays empty
    extra_bytes,      // the list read whole, but more bytes follow it
};

// A file larger than this is not one of ours: it is not read, and no list this large is written.
constexpr std::size_t SAVED_FILE_MAX_BYTES = 64u << 20;

// What a window last saw of its file: the bytes it last read from it or wrote to it, or that
// there was no file then. Another viewer may replace the file meanwhile; the next save keeps
// that file when it is not what the window saw. `list` is the window's list as that read or
// write left it, encoded (none before the first): while the list still encodes to it, the window
// has nothing new to save and writes nothing.
struct SavedFileSeen {
    bool existed = false;
    Bytes bytes;
    std::optional<Bytes> list;
};

// Reads a whole file through InFile. missing when it cannot be opened, damaged when it is
// larger than max_bytes or cannot be read whole.
SavedFileStatus read_file_bytes(const UnicodeString& path, Bytes& bytes, std::size_t max_bytes = SAVED_FILE_MAX_BYTES);

// Writes the bytes as folder + name: creates the folder with its parents, writes a temporary
// file beside the target through OutFile and checks its size. Then, unless the file in place
// read cleanly (`in_place` ok) or there is none, moves it aside to a free backup name beside it:
// name + ".v<version>.bak" for a version this program does not know, name + ".damaged.bak" for
// anything else, with ".<n>" before ".bak" when that name is taken. A file in place that read
// cleanly but was `changed_elsewhere` (another writer's) goes to name + ".changed.bak" (or
// ".changed.<n>.bak"), which is said on standard error. Then renames the temporary over the
// target. On any failure nothing is overwritten, the temporary is removed and false is returned.
bool replace_file(const UnicodeString& folder, const UnicodeString& name, const Bytes& bytes,
                  SavedFileStatus in_place = SavedFileStatus::ok, bool changed_elsewhere = false);

// Whether the file in place (its bytes, or absent) is not what a window saw of it, so that
// writing over it would lose another writer's change. A file in place identical to what is about
// to be written loses nothing.
bool changed_since_seen(const SavedFileSeen& seen, bool exists, const Bytes& in_place, const Bytes& to_write);

// What a layout supplies:
//   using List = ...;                           the list as it is kept in memory
//   static bool read(ByteReader&, List&);       the entries; false on damage
//   static void write(ByteWriter&, const List&);
// and may supply:
//   static constexpr std::int32_t version;      the file starts with this int32 version
//   static constexpr bool keeps_read_part;      a damaged file keeps the entries read before the
//                                               damage (otherwise it reads as an empty list)
//   static constexpr std::size_t max_bytes;     another size limit than SAVED_FILE_MAX_BYTES
template <class Layout>
concept SavedFileLayout = requires(ByteReader& in, ByteWriter& out, typename Layout::List& list) {
    { Layout::read(in, list) } -> std::convertible_to<bool>;
    Layout::write(out, std::as_const(list));
};

template <SavedFileLayout Layout>
class SavedFile {
public:
    using List = typename Layout::List;

    static constexpr bool versioned = requires { Layout::version; };
    static constexpr std::size_t max_bytes = [] {
        if constexpr (requires { Layout::max_bytes; }) return std::size_t{Layout::max_bytes};
        else return SAVED_FILE_MAX_BYTES;
    }();
    static constexpr bool keeps_read_part = [] {
        if constexpr (requires { Layout::keeps_read_part; }) return bool{Layout::keeps_read_part};
        else return false;
    }();

    // The list held by the bytes. Anything but ok and extra_bytes leaves it empty, except the
    // part read before the damage where the layout keeps that.
    static SavedFileStatus parse(const std::uint8_t* data, std::size_t size, List& list) {
        list = List{};
        if (size > max_bytes) return SavedFileStatus::damaged;
        ByteReader in(data, size);
        if constexpr (versioned) {
            std::int32_t version = 0;
            if (!in.int32(version)) return SavedFileStatus::damaged;
            if (version != Layout::version) return SavedFileStatus::unknown_version;
        }
        if (!Layout::read(in, list)) {
            if constexpr (!keeps_read_part) list = List{};
            return SavedFileStatus::damaged;
        }
        return in.remaining() ? SavedFileStatus::extra_bytes : SavedFileStatus::ok;
    }

    static Bytes encode(const List& list) {
        ByteWriter out;
        if constexpr (versioned) out.int32(Layout::version);
        Layout::write(out, list);
        return out.bytes();
    }

    // The list in the file; with `seen`, what was read (and the list it gave) is remembered there.
    static SavedFileStatus read(const UnicodeString& path, List& list, SavedFileSeen* seen = nullptr) {
        Bytes bytes;
        SavedFileStatus status = read_file_bytes(path, bytes, max_bytes);
        const bool existed = status != SavedFileStatus::missing;
        if (status == SavedFileStatus::ok) status = parse(bytes.data(), bytes.size(), list);
        else list = List{};
        if (seen) *seen = {existed, std::move(bytes), encode(list)};
        return status;
    }

    // Replaces folder + name with the list (see replace_file); a file there that does not read
    // cleanly is kept under a backup name first. With `seen` (what the window last read or
    // wrote), a clean file in place that is not what the window saw is kept under a backup name
    // too, and what is written becomes what the window saw. A list that is still as the window
    // last read or wrote it is not written at all: the file in place, whoever wrote it, stays.
    // False, with nothing written, when the list would make a file that this reader refuses
    // (over the size limit) or when the file could not be replaced.
    static bool write(const UnicodeString& folder, const UnicodeString& name, const List& list,
                      SavedFileSeen* seen = nullptr) {
        Bytes bytes = encode(list);
        if (seen && seen->list == bytes) return true;
        List scratch;
        if (parse(bytes.data(), bytes.size(), scratch) != SavedFileStatus::ok) return false;
        if (folder.empty() || name.empty()) return false;
        Bytes in_place_bytes;
        SavedFileStatus in_place = read_file_bytes(folder + name, in_place_bytes, max_bytes);
        const bool exists = in_place != SavedFileStatus::missing;
        if (in_place == SavedFileStatus::ok) in_place = parse(in_place_bytes.data(), in_place_bytes.size(), scratch);
        const bool changed = seen && in_place == SavedFileStatus::ok &&
                             changed_since_seen(*seen, exists, in_place_bytes, bytes);
        if (!replace_file(folder, name, bytes, in_place, changed)) return false;
        if (seen) *seen = {true, bytes, bytes};
        return true;
    }
};

// A versioned layout made of a list's own read and write functions.
template <class ListType, std::int32_t Version, bool (*Read)(ByteReader&, ListType&),
          void (*Write)(ByteWriter&, const ListType&)>
struct VersionedLayout {
    using List = ListType;
    static constexpr std::int32_t version = Version;
    static bool read(ByteReader& in, List& list) { return Read(in, list); }
    static void write(ByteWriter& out, const List& list) { Write(out, list); }
};
