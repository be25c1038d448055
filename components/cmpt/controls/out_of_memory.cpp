/*
 * Turns a failed allocation into a std::bad_alloc exception.
 */
#include "components/cmpt/controls/out_of_memory.h"

#include <new>

void fatalOutOfMemory() { throw std::bad_alloc(); }
