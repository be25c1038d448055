#pragma once
// The texts of a results tree's value rows, copied into large chunks: a refill keeps hundreds of
// thousands of short texts, and each would otherwise be an allocation of its own (and a free at
// the next refill). The rows hold views into them; clear lets them all go at once.
#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

class row_texts {
public:
    // A copy of the text, valid until clear. An empty text takes no room.
    std::u16string_view keep(std::u16string_view text);
    // A zero-terminated text (null reads as empty).
    std::u16string_view keep(const char16_t* text) { return text ? keep(std::u16string_view(text)) : std::u16string_view(); }
    void clear();

private:
    static constexpr std::size_t kChunkUnits = 32768;
    std::vector<std::unique_ptr<char16_t[]>> chunks;
    char16_t* free_begin = nullptr;  // the unused end of the last chunk
    std::size_t free_units = 0;
};
