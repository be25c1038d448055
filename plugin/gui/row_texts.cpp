#include "plugin/gui/row_texts.h"

#include <algorithm>

std::u16string_view row_texts::keep(std::u16string_view text) {
    if (text.empty()) return {};
    char16_t* out;
    if (text.size() > kChunkUnits / 4) {
        // A long text gets a chunk of its own; the chunk being filled stays the one filled.
        chunks.push_back(std::make_unique_for_overwrite<char16_t[]>(text.size()));
        out = chunks.back().get();
    } else {
        if (text.size() > free_units) {
            chunks.push_back(std::make_unique_for_overwrite<char16_t[]>(kChunkUnits));
            free_begin = chunks.back().get();
            free_units = kChunkUnits;
        }
        out = free_begin;
        free_begin += text.size();
        free_units -= text.size();
    }
    std::copy(text.begin(), text.end(), out);
    return {out, text.size()};
}

void row_texts::clear() {
    chunks.clear();
    free_begin = nullptr;
    free_units = 0;
}
