#pragma once
// The texts of a results tree's value rows, copied into large chunks: a refill keeps hundreds of
// thousands of short texts, and each would otherwise be an allocation of its own (and a free at
// the next refill). The rows hold views into them; clear lets them all go at once. The chunks
// stay for the next texts, so a refill (clear, then the new texts) reuses them.
#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

class row_texts {
public:
    row_texts() = default;
    row_texts(const row_texts&) = delete;
    row_texts& operator=(const row_texts&) = delete;
    ~row_texts();

    // A copy of the text, valid until clear. An empty text takes no room.
    std::u16string_view keep(std::u16string_view text);
    // A zero-terminated text (null reads as empty).
    std::u16string_view keep(const char16_t* text) { return text ? keep(std::u16string_view(text)) : std::u16string_view(); }
    // Lets every text go; the chunks stay for the next ones.
    void clear();
    // Lets the chunks that hold no text rest (the system may take their pages back; see
    // large_pages.h); they stay for the next texts.
    void trim();

private:
    void next_chunk();

    std::vector<char16_t*> chunks;  // large pages (see large_pages.h)
    std::size_t filling = 0;        // the chunks before this one are full; none filled when it is past the end
    std::vector<std::unique_ptr<char16_t[]>> long_texts;  // a text too long for a chunk, each alone
    char16_t* free_begin = nullptr;  // the unused end of the chunk being filled
    std::size_t free_units = 0;
};
