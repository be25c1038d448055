#pragma once
// The changes a window made to its list of saved entries (entries added, entries deleted) that
// its file does not hold yet, in the order they were made. A save applies them to the file as it
// is then, under the file's lock, so that what another viewer saved in the meantime stays: an
// added entry is appended; a deleted entry is looked for in stored form, as the k-th of the
// entries that store alike, k being its rank among those in the window's list. A save that fails
// keeps the changes for the next one.
#include <cstddef>
#include <utility>
#include <vector>

#include "platform/rtl/unicode_string.h"
#include "plugin/query/saved_file.h"

template <class File>
class saved_list_changes {
public:
    using List = typename File::List;
    using Entry = typename List::value_type;

    // Appends the entry to the window's list.
    void add(List& list, Entry entry) {
        list.push_back(entry);
        changes.push_back({true, std::move(entry), {}, 0});
    }

    // Deletes the entry at `index` from the window's list; an index outside it changes nothing.
    void remove(List& list, std::size_t index) {
        if (index >= list.size()) return;
        Bytes stored = File::stored(list[index]);
        std::size_t rank = 0;
        for (std::size_t i = 0; i < index; ++i)
            if (File::stored(list[i]) == stored) ++rank;
        changes.push_back({false, {}, std::move(stored), rank});
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
    }

    bool pending() const { return !changes.empty(); }

    // The changes applied, in order, to a list as its file holds it. A deleted entry that is no
    // longer there (another viewer deleted it) deletes nothing.
    void apply(List& in_file) const {
        for (const change& c : changes) {
            if (c.add) {
                in_file.push_back(c.entry);
                continue;
            }
            std::size_t equal = 0;
            for (auto it = in_file.begin(); it != in_file.end(); ++it) {
                if (File::stored(*it) != c.stored || equal++ != c.rank) continue;
                in_file.erase(it);
                break;
            }
        }
    }

    // Saves the changes into folder + name (nothing to save: nothing written, true). On success
    // the window's list becomes the list written; false when the file could not be written, the
    // window's list and the changes staying as they are. lock_wait_ms: how long to wait for
    // another writer that holds the file's lock.
    bool save(const UnicodeString& folder, const UnicodeString& name, List& list,
              int lock_wait_ms = file_lock::default_wait_ms) {
        if (changes.empty()) return true;
        List written;
        if (!File::update(folder, name, [this](List& in_file) { apply(in_file); }, &written, lock_wait_ms))
            return false;
        list = std::move(written);
        changes.clear();
        return true;
    }

private:
    struct change {
        bool add;
        Entry entry;         // the entry added
        Bytes stored;        // the entry deleted, in stored form
        std::size_t rank;    // of the entry deleted among those that store alike
    };
    std::vector<change> changes;
};
