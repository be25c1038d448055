/*
 * Hands out copies of item runs from a list of large-page chunks, filling one chunk after another
 * by moving a free pointer forward. clear only rewinds to the first chunk, so the next fill reuses
 * the same memory. trim rests every chunk past the one being filled.
 */
#include "plugin/gui/row_texts.h"

#include <algorithm>
#include <new>

#include "platform/rtl/large_pages.h"

namespace {

// The bytes of a chunk for `count` items: whole large pages, at least one.
template <class T>
std::size_t chunk_bytes(std::size_t count) {
    // Rounds up to whole pages: zero items still take one page, and a run one byte longer than a
    // page takes two.
    return std::max<std::size_t>(1, (count * sizeof(T) + kLargePage - 1) / kLargePage) * kLargePage;
}

}  // namespace

template <class T>
row_items<T>::~row_items() {
    for (const chunk& c : chunks) free_large_block(c.data, c.size * sizeof(T));
}

template <class T>
void row_items<T>::place_chunk(std::size_t at, std::size_t count) {
    // Reuses the first chunk at or after `at` that is big enough by swapping it into place, so
    // smaller chunks stay in the list for later runs.
    for (std::size_t i = at; i < chunks.size(); ++i)
        if (chunks[i].size >= count) return std::swap(chunks[i], chunks[at]);
    const std::size_t bytes = chunk_bytes<T>(count);
    // The reserve comes before the block is taken, so a throwing insert can never leave a taken
    // block without an entry.
    chunks.reserve(chunks.size() + 1);
    auto* data = static_cast<T*>(take_large_block(bytes));
    if (!data) throw std::bad_alloc();
    chunks.insert(chunks.begin() + static_cast<std::ptrdiff_t>(at), chunk{data, bytes / sizeof(T)});
}

template <class T>
void row_items<T>::next_chunk(std::size_t count) {
    // free_begin is null only when no chunk has been started since the last clear, so the first
    // chunk used is index 0.
    if (free_begin) ++filling;  // the chunk filled so far is done with
    place_chunk(filling, count);
    free_begin = chunks[filling].data;
    free_units = chunks[filling].size;
}

template <class T>
std::span<const T> row_items<T>::keep(std::span<const T> items) {
    if (items.empty()) return {};
    // A run never spans two chunks: a run that does not fit moves on to a new chunk, and the rest
    // of the current chunk stays empty.
    if (items.size() > free_units) next_chunk(items.size());
    T* out = free_begin;
    free_begin += items.size();
    free_units -= items.size();
    std::copy(items.begin(), items.end(), out);
    return {out, items.size()};
}

template <class T>
void row_items<T>::clear() {
    filling = 0;
    free_begin = nullptr;
    free_units = 0;
}

template <class T>
void row_items<T>::trim() {
    const std::size_t in_use = free_begin ? filling + 1 : 0;
    for (std::size_t i = in_use; i < chunks.size(); ++i) rest_large_block(chunks[i].data, chunks[i].size * sizeof(T));
}

template <class T>
void row_items<T>::prepare(std::size_t count) {
    if (free_begin || count == 0) return;
    place_chunk(0, count);
    prepare_pages(chunks[0].data, chunks[0].size * sizeof(T));
}

template class row_items<char16_t>;
template class row_items<std::uint64_t>;
