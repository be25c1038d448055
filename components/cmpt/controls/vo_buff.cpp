/*
 * Releases the owned block and returns the buffer to its empty state.
 */
#include "components/cmpt/controls/vo_buff.h"

#include <cstdlib>

void Vo_Dyn_Buff::free() {
    std::free(data);
    data = nullptr;
    size = 0;
}
