#include "plugin/gui/row_texts.h"

#include <algorithm>
#include <new>

#include "platform/rtl/large_pages.h"

namespace {

constexpr std::size_t kChunkUnits = kLargePage / sizeof(char16_t);

}  // namespace

row_texts::~row_texts() {
    for (char16_t* chunk : chunks) free_large_block(chunk, kLargePage);
}

void row_texts::next_chunk() {
    if (free_begin) ++filling;  // the chunk filled so far is done with
    if (filling == chunks.size()) {
        chunks.reserve(chunks.size() + 1);
        auto* chunk = static_cast<char16_t*>(take_large_block(kLargePage));
        if (!chunk) throw std::bad_alloc();
        chunks.push_back(chunk);
    }
    free_begin = chunks[filling];
    free_units = kChunkUnits;
}

std::u16string_view row_texts::keep(std::u16string_view text) {
    if (text.empty()) return {};
    char16_t* out;
    if (text.size() > kChunkUnits / 4) {
        // A long text gets room of its own; the chunk being filled stays the one filled.
        long_texts.push_back(std::make_unique_for_overwrite<char16_t[]>(text.size()));
        out = long_texts.back().get();
    } else {
        if (text.size() > free_units) next_chunk();
        out = free_begin;
        free_begin += text.size();
        free_units -= text.size();
    }
    std::copy(text.begin(), text.end(), out);
    return {out, text.size()};
}

void row_texts::clear() {
    long_texts.clear();
    filling = 0;
    free_begin = nullptr;
    free_units = 0;
}

void row_texts::trim() {
    const std::size_t in_use = free_begin ? filling + 1 : 0;
    for (std::size_t i = in_use; i < chunks.size(); ++i) rest_large_block(chunks[i], kLargePage);
}
