/*
 * Gives out the record buffer of a QueryMemory zeroed for a fill, or gives it room with its pages
 * brought in ahead of a run.
 */
#include "plugin/query/query_memory.h"

ObjectInfoBuffer& object_info_buffer(QueryMemory& memory, std::size_t count) {
    memory.infos.assign(count, viewer::ObjectInfo{});
    return memory.infos;
}

void prepare_object_info_buffer(QueryMemory& memory, std::size_t count) {
    ObjectInfoBuffer& buffer = memory.infos;
    if (buffer.capacity() < count) {
        ObjectInfoBuffer().swap(buffer);
        buffer.reserve(count);
    }
    prepare_pages(buffer.data(), count * sizeof(viewer::ObjectInfo));
}
