// The texts and id lists of the results rows, kept in chunks that a refill reuses: every view
// reads its own items across chunk ends, beside a list too long for a chunk, after a refill and a
// trim, and after room was prepared for a fill.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <span>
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

// Keeps lists of ids of the sizes given (each id its list's number and place) and checks them all.
void keep_ids_and_check(row_items<std::uint64_t>& kept, const std::vector<std::size_t>& sizes) {
    std::vector<std::vector<std::uint64_t>> lists;
    std::vector<std::span<const std::uint64_t>> views;
    for (std::size_t l = 0; l < sizes.size(); ++l) {
        lists.emplace_back(sizes[l]);
        for (std::size_t i = 0; i < sizes[l]; ++i) lists.back()[i] = (l << 32) | i;
        views.push_back(kept.keep(lists.back()));
    }
    for (std::size_t l = 0; l < sizes.size(); ++l)
        EXPECT_TRUE(std::equal(views[l].begin(), views[l].end(), lists[l].begin(), lists[l].end())) << "list " << l;
}

TEST(RowTexts, IdListsHoldTheirIdsBesideListsLargerThanAChunkAndInPreparedRoom) {
    row_items<std::uint64_t> ids;
    EXPECT_TRUE(ids.keep({}).empty());
    // A chunk is a large page of 262,144 ids: lists that fill one, pass its end and outgrow it.
    keep_ids_and_check(ids, {200000, 70000, 600000, 5, 300000});
    ids.clear();
    keep_ids_and_check(ids, {1000000, 3, 262144});
    ids.clear();
    ids.trim();
    ids.prepare(1500000);
    keep_ids_and_check(ids, {7, 1200000, 250000, 1});
    ids.clear();
    ids.prepare(10);
    keep_ids_and_check(ids, {10, 10, 10});
}

}  // namespace
