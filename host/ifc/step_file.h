#pragma once
// A STEP (ISO 10303-21) exchange file, checked and indexed in one pass over its text: the header
// entities and, for every instance of the DATA sections, its number, entity name and where its
// parameters start. Parameters are read on demand (StepRecord); the text must outlive the file.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "host/ifc/mapped_array.h"

namespace host::ifc {

struct StepInstance {
    uint64_t id = 0;             // the instance number (#id)
    uint64_t offset : 40 = 0;    // of the '(' that opens its parameters (the outer one when complex)
    uint64_t type : 24 = 0;      // index into StepFile::type_names(); kComplexType for a complex instance
};

class StepFile {
public:
    static constexpr uint32_t kComplexType = 0xFFFFFF;
    // Distinct entity name spellings accepted (a schema has about a thousand entities).
    static constexpr uint32_t kMaxTypes = 1u << 16;
    static constexpr uint64_t kMaxSize = uint64_t{1} << 40;       // bytes of text

    // Bytes of instances per thread at least when a large file is scanned by several threads.
    static constexpr size_t kParallelChunk = size_t{8} << 20;

    // Checks and indexes `text`. On a syntax error answers false, with a message that names the
    // line and column; the file then holds nothing. Instances are scanned by up to `max_threads`
    // threads (0: as many as the process may use, at least two) when there are at least two
    // chunks of `parallel_chunk` bytes (the result is the same).
    bool parse(std::string_view text, std::string& error,
               const std::function<void(double fraction)>& progress = {},
               size_t parallel_chunk = kParallelChunk, size_t max_threads = 0);

    std::string_view text() const { return text_; }
    // How many threads scanned the instances (1 unless the chunked scan stood).
    size_t scan_threads() const { return scan_threads_; }
    // The FILE_SCHEMA names and the FILE_NAME name, as the header states them (decoded, UTF-8).
    const std::vector<std::string>& file_schema() const { return file_schema_; }
    const std::string& file_name() const { return file_name_; }

    const MappedArray<StepInstance>& instances() const { return instances_; }
    // The upper-case entity name of a type index.
    std::string_view type_name(uint32_t type) const {
        return type < type_names_.size() ? std::string_view(type_names_[type]) : std::string_view();
    }
    size_t type_count() const { return type_names_.size(); }
    // The instance of a number; null when the file has none.
    const StepInstance* find(uint64_t id) const;

    // 1-based line and column of a byte offset (for messages).
    std::pair<size_t, size_t> line_column(size_t offset) const;
    size_t memory_bytes() const;

private:
    friend class StepScanner;
    uint32_t intern_type(std::string_view name);
    bool build_index(std::string& error);

    std::string_view text_;
    size_t scan_threads_ = 1;
    std::vector<std::string> file_schema_;
    std::string file_name_;
    MappedArray<StepInstance> instances_;
    std::vector<std::string> type_names_;
    // Open-addressing table of the entity name spellings met so far (a lower-case spelling gets
    // its own slot with the type of its upper-case form).
    struct TypeSlot {
        uint64_t hash = 0;
        uint32_t type = 0;
        uint32_t spelling = 0;  // index into spellings_ + 1; 0 for a free slot
    };
    std::vector<TypeSlot> type_slots_;
    std::vector<std::string> spellings_;
    // Id lookup: through a dense table when the numbers are not far above the count (the usual
    // case), else by binary search (numbers rising in file order) or in a sorted (id, position) list.
    bool ids_sorted_ = true;
    MappedArray<uint32_t> dense_;                          // id -> position + 1
    std::vector<std::pair<uint64_t, uint32_t>> sorted_;    // (id, position)
};

} // namespace host::ifc
