#pragma once
// What the rows of a results tree point at, copied into large chunks: a refill keeps hundreds of
// thousands of short texts and id lists, and each would otherwise be an allocation of its own
// (and a free at the next refill). The rows hold views into them; clear lets them all go at once.
// The chunks stay for the next items, so a refill (clear, then the new items) reuses them.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

template <class T>
class row_items {
public:
    row_items() = default;
    row_items(const row_items&) = delete;
    row_items& operator=(const row_items&) = delete;
    ~row_items();

    // A copy of the items, valid until clear. No items take no room.
    std::span<const T> keep(std::span<const T> items);
    // Lets every item go; the chunks stay for the next ones.
    void clear();
    // Lets the chunks that hold no item rest (the system may take their pages back; see
    // large_pages.h); they stay for the next items.
    void trim();
    // With nothing kept (after clear): room for `count` items in the first chunk, its pages
    // brought in, so that a fill of up to that many items finds its memory mapped.
    void prepare(std::size_t count);

private:
    struct chunk {
        T* data;
        std::size_t size;  // items
    };
    // Moves to a chunk with room for `count` items (one kept for it, or a new one).
    void next_chunk(std::size_t count);
    // Puts a chunk with room for `count` items at `at`: the first unused one that has it, or a new one.
    void place_chunk(std::size_t at, std::size_t count);

    std::vector<chunk> chunks;  // large pages (see large_pages.h)
    std::size_t filling = 0;    // the chunks before this one are full; none filled when it is past the end
    T* free_begin = nullptr;    // the unused end of the chunk being filled
    std::size_t free_units = 0;
};

extern template class row_items<char16_t>;
extern template class row_items<std::uint64_t>;

// The texts of the group captions and of the value rows.
class row_texts : public row_items<char16_t> {
public:
    std::u16string_view keep(std::u16string_view text) {
        const std::span<const char16_t> kept = row_items::keep(std::span<const char16_t>(text.data(), text.size()));
        return {kept.data(), kept.size()};
    }
    // A zero-terminated text (null reads as empty).
    std::u16string_view keep(const char16_t* text) { return text ? keep(std::u16string_view(text)) : std::u16string_view(); }
};
