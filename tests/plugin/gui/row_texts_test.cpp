// The texts of the results rows, kept in chunks that a refill reuses: every view reads its own
// text across chunk ends, beside a text too long for a chunk, and after a refill and a trim.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plugin/gui/row_texts.h"

namespace {

// Keeps `count` texts of `units` units (one of them `long_units` long), each of its own letter,
// and checks every view against its text.
void keep_and_check(row_texts& texts, int count, std::size_t units, std::size_t long_units, int seed) {
    std::vector<std::u16string> originals;
    std::vector<std::u16string_view> kept;
    for (int i = 0; i < count; ++i) {
        originals.emplace_back(i == count / 2 ? long_units : units, static_cast<char16_t>(u'a' + (i + seed) % 26));
        kept.push_back(texts.keep(originals.back()));
    }
    std::size_t wrong = 0;
    for (int i = 0; i < count; ++i) wrong += kept[static_cast<std::size_t>(i)] != originals[static_cast<std::size_t>(i)];
    EXPECT_EQ(wrong, 0u) << "seed " << seed;
}

TEST(RowTexts, ViewsHoldTheirTextsThroughChunksRefillsAndTrims) {
    row_texts texts;
    EXPECT_TRUE(texts.keep(u"").empty());
    EXPECT_TRUE(texts.keep(static_cast<const char16_t*>(nullptr)).empty());
    // More than two chunks' worth (a chunk is a large page), one text longer than a quarter chunk.
    keep_and_check(texts, 3000, 1000, 600000, 0);
    // A refill reuses the chunks; a smaller one then leaves some to trim.
    texts.clear();
    keep_and_check(texts, 3000, 999, 300000, 1);
    texts.clear();
    keep_and_check(texts, 100, 7, 7, 2);
    texts.trim();
    keep_and_check(texts, 3000, 1000, 1000, 3);
    texts.clear();
    texts.trim();
    keep_and_check(texts, 10, 3, 3, 4);
}

}  // namespace
