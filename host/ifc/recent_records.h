#pragma once
// What a reader made lately of records, by their text in the file: a model's properties come
// again and again with the same name and value (a wall type's, a storey's), and a record written
// exactly as one met before, of the same entity, gives the same result, so it need not be read
// again. The text is copied, so the file's pages may go meanwhile.
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>

#include "platform/rtl/byte_hash.h"

namespace host::ifc {

template <class Value> class RecentRecords {
public:
    // Longer record texts are not kept: they seldom come again.
    static constexpr size_t kMaxBytes = 112;

    // The value kept for a record of `type` written as `text`; null when there is none.
    const Value* find(uint32_t type, std::string_view text) {
        if (text.empty() || text.size() > kMaxBytes) return nullptr;
        const Entry& e = entry(type, text);
        if (e.size == text.size() && e.type == type && std::memcmp(e.text, text.data(), text.size()) == 0)
            return &e.value;
        return nullptr;
    }
    // Keeps `value` for a record of `type` written as `text`, in place of what shared its slot.
    void keep(uint32_t type, std::string_view text, const Value& value) {
        if (text.empty() || text.size() > kMaxBytes) return;
        Entry& e = entry(type, text);
        e.size = static_cast<uint32_t>(text.size());
        e.type = type;
        std::memcpy(e.text, text.data(), text.size());
        e.value = value;
    }

private:
    static constexpr unsigned kBits = 10;
    struct Entry {
        uint32_t size = 0;  // 0: free
        uint32_t type = 0;
        char text[kMaxBytes];
        Value value;
    };

    Entry& entry(uint32_t type, std::string_view text) {
        if (!entries_) entries_ = std::make_unique<Entry[]>(size_t{1} << kBits);
        return entries_[hash_bytes(text.data(), text.size(), type) >> (64 - kBits)];
    }

    std::unique_ptr<Entry[]> entries_;
};

} // namespace host::ifc
