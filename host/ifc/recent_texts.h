#pragma once
// The texts a reader met lately, by the bytes of their string in the file (between the quotes,
// as written): the names and values of a model's properties come again and again, and a text
// found here is neither decoded nor looked up in the model's pool once more. A string stands
// for one text only, so the answer is the one the pool would give.
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>

#include "host/core/model.h"
#include "platform/rtl/byte_hash.h"

namespace host::ifc {

class RecentTexts {
public:
    // Longer strings are not kept: they seldom come again (identifiers, descriptions).
    static constexpr size_t kMaxBytes = 40;

    // The text of the string `raw`; `make()` makes it when it is not kept (and it is kept then).
    template <class Make> Text text(std::string_view raw, Make&& make) {
        if (raw.size() > kMaxBytes) return make();
        Entry& e = entries_[slot(raw)];
        if (e.text && e.size == raw.size() && std::memcmp(e.raw, raw.data(), raw.size()) == 0) return e.text;
        const Text text = make();
        e.size = static_cast<uint32_t>(raw.size());
        std::memcpy(e.raw, raw.data(), raw.size());
        e.text = text;
        return text;
    }

private:
    static constexpr unsigned kBits = 8;
    struct Entry {
        uint32_t size = 0;
        char raw[kMaxBytes];
        Text text = nullptr;
    };

    // From the size and the first and last eight bytes (the whole of a string up to sixteen).
    static size_t slot(std::string_view raw) {
        uint64_t head = 0, tail = 0;
        if (raw.size() >= 8) {
            std::memcpy(&head, raw.data(), 8);
            std::memcpy(&tail, raw.data() + raw.size() - 8, 8);
        } else {
            head = gather_bytes(raw.data(), raw.size());
        }
        const uint64_t h = (head * 0x9E3779B97F4A7C15ull) ^ (tail * 0xC2B2AE3D27D4EB4Full) ^ raw.size();
        return static_cast<size_t>((h * 0xFF51AFD7ED558CCDull) >> (64 - kBits));
    }

    std::unique_ptr<Entry[]> entries_ = std::make_unique<Entry[]>(size_t{1} << kBits);
};

} // namespace host::ifc
