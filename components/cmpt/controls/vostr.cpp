/*
 * VoStr keeps capacity and length as two ints in the 8 bytes before chars_, so header() reaches
 * them by stepping back from the text, and the block is freed from that same address. assign sizes
 * through reserve, which reallocs the whole block; duplicateWideString stands apart and returns a
 * malloc'd copy.
 */
#include "components/cmpt/controls/vostr.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "components/cmpt/controls/out_of_memory.h"

void VoStr::assign(const char* text) {
    if (!text || !*text) {
        if (chars_) {
            chars_[0] = '\0';
            header()[1] = 0;
        }
        return;
    }
    size_t n = std::strlen(text);
    // The length is stored as an int and n + 1 is passed to reserve, so a text of INT_MAX
    // characters or more is refused.
    if (n >= static_cast<size_t>(INT_MAX)) throw std::length_error("VoStr: text too long");
    reserve(static_cast<int>(n + 1));
    std::memcpy(chars_, text, n + 1);
    header()[1] = static_cast<int>(n);
}

// Nothing happens when the storage already holds more than `need` or need is 0; otherwise the
// block grows to 2 x need + 8 bytes (the text is kept) and the capacity becomes `need`.
void VoStr::reserve(int need) {
    if (need <= 0) return;
    if (chars_ && need < capacity()) return;
    const bool fresh = chars_ == nullptr;
    void* old_block = fresh ? nullptr : chars_ - HEADER_SIZE;
    size_t bytes = 2 * static_cast<size_t>(need) + HEADER_SIZE;
    void* block = std::realloc(old_block, bytes);
    if (!block) fatalOutOfMemory();
    chars_ = static_cast<char*>(block) + HEADER_SIZE;
    header()[0] = need;
    // Only a new block needs its length and terminator set; realloc keeps the old text.
    if (fresh) {
        header()[1] = 0;
        chars_[0] = '\0';
    }
}

void VoStr::free() {
    if (chars_) std::free(chars_ - HEADER_SIZE);
    chars_ = nullptr;
}

char16_t* duplicateWideString(const char16_t* text) {
    if (!text) return nullptr;
    size_t n = 0;
    while (text[n]) ++n;
    auto* copy = static_cast<char16_t*>(std::malloc((n + 1) * sizeof(char16_t)));
    if (!copy) fatalOutOfMemory();
    std::memcpy(copy, text, (n + 1) * sizeof(char16_t));
    return copy;
}
