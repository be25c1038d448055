#pragma once
// Moves the element at from to position to, shifting the elements between by one place.
#include <algorithm>

template <class Container>
void MoveItem(Container& items, int from, int to) {
    auto first = items.begin();
    if (from < to)
        std::rotate(first + from, first + from + 1, first + to + 1);
    else if (to < from)
        std::rotate(first + to, first + from, first + from + 1);
}
