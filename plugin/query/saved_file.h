#pragma once
// The plug-in's small saved files (search history, saved filters, saved select lists, and the
// column layouts to come), each a list kept in memory and written whole. SavedFile<Layout> does
// what they share: the version at the head, the size limit, telling a sound file from a damaged
// one, moving a file that does not read cleanly aside before it is overwritten, and replacing a
// file without ever leaving it half written. Several viewers may save into one file: each save
// applies its own change to the file as it is then, under a lock that orders the saves (or,
// where no lock can ever be had, without it: two such saves at once may then lose one change). A
// layout supplies only its own entries.
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

#include "platform/rtl/file_lock.h"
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

// Reads a whole file: opened once without blocking, and only a regular file is read, from that
// descriptor to its end, so that a file another writer renames over it meanwhile is read whole (the
// old one or the new one). missing when there is no regular file to read (nothing, a folder, a
// FIFO, no rights to it, a read error), damaged when it is larger than max_bytes.
SavedFileStatus read_file_bytes(const UnicodeString& path, Bytes& bytes, std::size_t max_bytes = SAVED_FILE_MAX_BYTES);

// Writes the bytes as folder + name: creates the folder with its parents, removes the temporary
// files that writers which no longer live left beside the target, writes a temporary file of this
// writer's own beside the target (name + ".tmp.<pid>.<n>", created new, so that no other writer's
// can be it) through OutFile and checks its size. Then, unless the file in place read cleanly
// (`in_place` ok) or there is none, moves it aside to a free backup name beside it:
// name + ".v<version>.bak" for a version this program does not know, name + ".damaged.bak" for
// anything else, with ".<n>" before ".bak" when that name is taken. Then renames the temporary
// over the target. On any failure (the temporary removed by someone else included) nothing is
// overwritten, the temporary is removed and false is returned. Callers that share the file hold
// its lock (saved_file_lock) around the read that gave `in_place` and this write.
bool replace_file(const UnicodeString& folder, const UnicodeString& name, const Bytes& bytes,
                  SavedFileStatus in_place = SavedFileStatus::ok);

// The lock that orders the saves of folder + name among processes: taken on name + ".lock" in the
// folder (created with its parents first; the lock file stays there), waiting at most wait_ms for
// another holder.
class saved_file_lock {
public:
    saved_file_lock(const UnicodeString& folder, const UnicodeString& name, int wait_ms = file_lock::default_wait_ms);
    // Whether the save may go ahead: under the lock, or without a lock that cannot be used at all.
    bool lets_write() const { return lock.lets_write(); }

private:
    file_lock lock;
};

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

    // The list in the file.
    static SavedFileStatus read(const UnicodeString& path, List& list) {
        Bytes bytes;
        SavedFileStatus status = read_file_bytes(path, bytes, max_bytes);
        if (status == SavedFileStatus::ok) status = parse(bytes.data(), bytes.size(), list);
        else list = List{};
        return status;
    }

    // An entry as the file stores it: entries that store alike are one and the same to the file
    // (a select list keeps only its rows' fields, not their values).
    static Bytes stored(const typename List::value_type& entry) { return encode(List{entry}); }

    // One save: under the file's lock, reads folder + name as it is now (as `read` does: a file
    // that does not read cleanly gives an empty list, or the part before the damage where the
    // layout keeps it), lets `change` change that list, and replaces the file with the result (see
    // replace_file; a file that did not read cleanly is kept under a backup name first). With
    // `written`, the list as written, in stored form. A lock file that cannot be used at all
    // (see file_lock) does not stop the save, which then goes ahead without it. False, with
    // nothing written, when another writer kept the lock for lock_wait_ms, no lock could be had
    // now, the list would make a file that this reader refuses (over the size limit) or the file
    // could not be replaced.
    template <class Change>
    static bool update(const UnicodeString& folder, const UnicodeString& name, Change&& change,
                       List* written = nullptr, int lock_wait_ms = file_lock::default_wait_ms) {
        if (folder.empty() || name.empty()) return false;
        const saved_file_lock lock(folder, name, lock_wait_ms);
        if (!lock.lets_write()) return false;
        List list;
        Bytes in_place_bytes;
        SavedFileStatus in_place = read_file_bytes(folder + name, in_place_bytes, max_bytes);
        if (in_place == SavedFileStatus::ok) in_place = parse(in_place_bytes.data(), in_place_bytes.size(), list);
        change(list);
        const Bytes bytes = encode(list);
        if (parse(bytes.data(), bytes.size(), list) != SavedFileStatus::ok) return false;
        if (!replace_file(folder, name, bytes, in_place)) return false;
        if (written) *written = std::move(list);
        return true;
    }

    // Replaces folder + name with the list, as one save (see update).
    static bool write(const UnicodeString& folder, const UnicodeString& name, const List& list,
                      int lock_wait_ms = file_lock::default_wait_ms) {
        return update(folder, name, [&list](List& in_file) { in_file = list; }, nullptr, lock_wait_ms);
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
