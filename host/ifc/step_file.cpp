#include "host/ifc/step_file.h"

#include <algorithm>
#include <cctype>
#include <atomic>
#include <chrono>
#include <cstring>
#include <system_error>
#include <thread>

#include "host/ifc/parallel_tasks.h"
#include "host/ifc/step_lexer.h"
#include "host/ifc/step_string.h"
#include "platform/rtl/byte_hash.h"
#include "platform/rtl/unicode_string.h"

namespace host::ifc {

namespace {

// Checks parameters without keeping them.
struct CheckSink {
    void begin_list() {}
    void end_list() {}
    void begin_typed(std::string_view) {}
    void end_typed() {}
    void scalar(const StepValue&) {}
};

constexpr size_t kProgressStep = 4u << 20;  // report progress every 4 MB

} // namespace

// The one pass over a file: header, then DATA sections with their instances.
class StepScanner {
public:
    StepScanner(StepFile& file, std::string_view text, const std::function<void(double)>& progress,
                size_t start = 0, size_t parallel_chunk = 0, size_t max_threads = 1)
        : file_(file), text_(text), lx_(text, start), progress_(progress), parallel_chunk_(parallel_chunk),
          max_threads_(max_threads) {}

    // Scans the instances from the start up to the first one that starts at or after `end`, or up
    // to anything that is no instance; `stopped` is where it stopped. False on a syntax error.
    // `report` (the calling thread's chunk) hears of the bytes every chunk has done so far.
    bool scan_chunk(size_t end, size_t& stopped, std::atomic<size_t>& done,
                    const std::function<void(size_t)>& report = {}) {
        size_t reported = lx_.offset();
        for (;;) {
            if (!lx_.skip_space()) return false;
            if (lx_.offset() >= end || lx_.peek() != '#') break;
            if (!instance()) return false;
            if (lx_.offset() - reported >= kProgressStep) {
                done += lx_.offset() - reported;
                reported = lx_.offset();
                if (report) report(done.load());
            }
        }
        stopped = lx_.offset();
        return true;
    }

    bool run(std::string& error) {
        if (!scan()) {
            const char* message = lx_.error() ? lx_.error() : "malformed file";
            const auto [line, column] = file_.line_column(lx_.error_offset());
            error = "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + message;
            return false;
        }
        read_header();
        return true;
    }

private:
    bool keyword_is(std::string_view word) {
        if (!lx_.skip_space()) return false;
        return lx_.take(word);
    }

    bool scan() {
        lx_.take("\xEF\xBB\xBF");  // a UTF-8 byte order mark
        if (!keyword_is("ISO-10303-21")) return lx_.fail("not a STEP file: it must start with ISO-10303-21;");
        if (!lx_.expect(';', "expected ';' after ISO-10303-21")) return false;
        if (!keyword_is("HEADER")) return lx_.fail("expected HEADER;");
        if (!lx_.expect(';', "expected ';' after HEADER")) return false;
        if (!header_entities()) return false;
        bool data = false;
        for (;;) {
            if (!lx_.skip_space()) return false;
            if (lx_.take("END-ISO-10303-21")) {
                if (!lx_.expect(';', "expected ';' after END-ISO-10303-21")) return false;
                break;
            }
            if (lx_.at_end()) return lx_.fail("unexpected end of file: END-ISO-10303-21; is missing");
            if (!lx_.take("DATA")) return lx_.fail("expected DATA or END-ISO-10303-21");
            if (!data_section()) return false;
            data = true;
        }
        if (!data) return lx_.fail("the file has no DATA section");
        return true;
    }

    bool header_entities() {
        for (;;) {
            if (!lx_.skip_space()) return false;
            if (lx_.take("ENDSEC")) return lx_.expect(';', "expected ';' after ENDSEC");
            const std::string_view name = lx_.keyword();
            if (name.empty()) return lx_.fail(lx_.at_end() ? "unexpected end of file in the header"
                                                            : "expected a header entity or ENDSEC");
            if (!lx_.skip_space()) return false;
            if (lx_.peek() != '(') return lx_.fail("expected '(' after a header entity name");
            if (name == "FILE_SCHEMA") schema_offset_ = lx_.offset();
            if (name == "FILE_NAME") name_offset_ = lx_.offset();
            if (!step_parse_list(lx_, check_, 1)) return false;
            if (!lx_.expect(';', "expected ';' after a header entity")) return false;
        }
    }

    bool data_section() {
        if (!lx_.skip_space()) return false;
        if (lx_.peek() == '(' && !step_parse_list(lx_, check_, 1)) return false;
        if (!lx_.expect(';', "expected ';' after DATA")) return false;
        if (!lx_.skip_space()) return false;
        scan_in_parallel();
        for (;;) {
            if (!lx_.skip_space()) return false;
            if (lx_.peek() != '#' && lx_.take("ENDSEC")) return lx_.expect(';', "expected ';' after ENDSEC");
            if (lx_.peek() != '#') return lx_.fail(lx_.at_end() ? "unexpected end of file: ENDSEC; is missing"
                                                                 : "expected an instance (#number=...) or ENDSEC");
            if (!instance()) return false;
            if (progress_ && lx_.offset() >= next_progress_) {
                next_progress_ = lx_.offset() + kProgressStep;
                progress_(static_cast<double>(lx_.offset()) / static_cast<double>(text_.size()));
            }
        }
    }

    static uint64_t word_at(const char* p) {
        uint64_t w;
        std::memcpy(&w, p, 8);
        return w;
    }

    // Whether two entity names of the same size and last eight bytes are the same: the rest,
    // eight bytes at a time (nothing is left of a name of eight bytes or fewer).
    static bool same_start(std::string_view a, std::string_view b) {
        for (size_t i = 0; i + 8 < a.size(); i += 8)
            if (word_at(a.data() + i) != word_at(b.data() + i)) return false;
        return true;
    }

    uint32_t type_of(std::string_view name) {
        // The key: the size and the last eight bytes (names of one schema mostly share their start);
        // a shorter name whole.
        const uint64_t tail = name.size() >= 8 ? word_at(name.data() + name.size() - 8) : gather_bytes(name.data(), name.size());
        const uint64_t key = tail ^ (name.size() * 0x9E3779B97F4A7C15ull);
        RecentName& recent = recent_names_[(key * 0xFF51AFD7ED558CCDull) >> (64 - kRecentBits)];
        if (recent.key == key && recent.name.size() == name.size() && same_start(recent.name, name)) return recent.type;
        const uint32_t type = file_.intern_type(name);
        recent = {key, name, type};
        return type;
    }

    // A parameter list: the quick check for the usual case, the full reading for the rest (and
    // for its error message).
    bool check_list() { return lx_.quick_list() || step_parse_list(lx_, check_, 1); }

    // "#number=", then "NAME" or a '(' (a complex instance: `name` stays empty); the lexer after
    // them on the '(' of the parameters.
    bool instance_head(uint64_t& id, std::string_view& name) {
        if (lx_.quick_instance_head(id, name)) return true;
        lx_.advance();  // '#'
        if (!lx_.number_id(id)) return false;
        if (!lx_.expect('=', "expected '=' after the instance number")) return false;
        if (!lx_.skip_space()) return false;
        if (lx_.peek() == '(') return true;
        name = lx_.keyword();
        if (name.empty()) return lx_.fail("expected an entity name after '='");
        if (!lx_.skip_space()) return false;
        if (lx_.peek() != '(') return lx_.fail("expected '(' after the entity name");
        return true;
    }

    bool instance() {
        uint64_t id = 0;
        std::string_view name;
        if (!instance_head(id, name)) return false;
        StepInstance inst;
        inst.id = id;
        inst.offset = lx_.offset();
        if (name.empty()) {  // complex instance: (NAME(...) NAME(...) ...)
            inst.type = StepFile::kComplexType;
            lx_.advance();
            size_t parts = 0;
            for (;;) {
                if (!lx_.skip_space()) return false;
                if (lx_.peek() == ')') {
                    if (parts == 0) return lx_.fail("a complex instance needs at least one entity");
                    lx_.advance();
                    break;
                }
                if (lx_.keyword().empty()) return lx_.fail("expected an entity name in a complex instance");
                if (!lx_.skip_space()) return false;
                if (lx_.peek() != '(') return lx_.fail("expected '(' after an entity name");
                if (!check_list()) return false;
                ++parts;
            }
        } else {
            const uint32_t type = type_of(name);
            if (type >= StepFile::kMaxTypes) return lx_.fail("too many different entity names");
            inst.type = type;
            if (!check_list()) return false;
        }
        if (lx_.peek() == ';') lx_.advance();
        else if (!lx_.expect(';', "expected ';' after an instance")) return false;
        auto& list = file_.instances_;
        if (!list.empty() && inst.id <= list.back().id) file_.ids_sorted_ = false;
        list.push_back(inst);
        return true;
    }

    // Large files: the instances from here on are scanned in chunks by several threads, each chunk
    // starting at a line that starts an instance. The result stands when every chunk ended exactly
    // where the next one starts and none met an error; otherwise (a chunk border inside a string
    // or comment, a syntax error, a second DATA section...) nothing is kept and the one-thread scan
    // goes over the same text, so errors are always reported as that scan finds them.
    void scan_in_parallel() {
        const size_t begin = lx_.offset(), size = text_.size();
        if (!parallel_chunk_ || !file_.instances_.empty()) return;
        const size_t threads = std::min<size_t>({max_threads_, (size - begin) / parallel_chunk_});
        if (threads < 2) return;
        std::vector<size_t> starts{begin};
        for (size_t k = 1; k < threads; ++k) {
            const size_t at = chunk_start(begin + (size - begin) * k / threads);
            if (at == std::string_view::npos) break;
            if (at > starts.back()) starts.push_back(at);
        }
        const size_t n = starts.size();
        if (n < 2) return;
        std::vector<StepFile> parts(n);
        std::vector<size_t> stopped(n, 0);
        std::vector<char> ok(n, 0);
        std::atomic<size_t> done{0};
        // The calling thread scans the first chunk itself and reports the progress of all.
        auto scan = [&](size_t i) {
            try {
                parts[i].text_ = text_;
                // Room for the chunk's instances at once (an instance takes some 60 bytes of text;
                // room never written costs nothing).
                parts[i].instances_.reserve(((i + 1 < n ? starts[i + 1] : size) - starts[i]) / 32 + 16);
                StepScanner chunk(parts[i], text_, {}, starts[i]);
                std::function<void(size_t)> report;
                if (i == 0 && progress_)
                    report = [&](size_t bytes) { progress_(static_cast<double>(begin + bytes) / static_cast<double>(size)); };
                ok[i] = chunk.scan_chunk(i + 1 < n ? starts[i + 1] : size, stopped[i], done, report);
            } catch (...) {
                ok[i] = 0;
            }
        };
        {
            std::vector<std::thread> workers;
            for (size_t i = 1; i < n; ++i) {
                try {
                    workers.emplace_back(scan, i);
                } catch (const std::system_error&) {
                    break;  // no thread: that chunk stays unscanned and the one-thread scan decides
                }
            }
            scan(0);
            for (std::thread& w : workers) w.join();
        }
        for (size_t i = 0; i < n; ++i)
            if (!ok[i] || (i + 1 < n && stopped[i] != starts[i + 1])) return;  // the one-thread scan decides
        // The entity names of all chunks, counted over the whole file as the one-thread scan
        // counts them: when there are too many, that scan decides (and says where).
        std::vector<std::vector<uint32_t>> remaps(n);
        for (size_t i = 0; i < n; ++i) {
            for (const std::string& spelling : parts[i].spellings_)
                if (file_.intern_type(spelling) >= StepFile::kMaxTypes) {
                    file_ = StepFile();  // it held nothing but these names
                    file_.text_ = text_;
                    return;
                }
            for (const std::string& name : parts[i].type_names_) remaps[i].push_back(file_.intern_type(name));
        }
        size_t total = 0;
        for (const StepFile& part : parts) total += part.instances_.size();
        // The first chunk's list becomes the file's (grown where it lies); the others follow it.
        auto& list = file_.instances_;
        list = std::move(parts[0].instances_);
        list.reserve(total);
        for (size_t k = 0; k < list.size(); ++k) {
            StepInstance& inst = list[k];
            if (inst.type != StepFile::kComplexType) inst.type = remaps[0][inst.type];
            if (k && inst.id <= list[k - 1].id) file_.ids_sorted_ = false;
        }
        parts[0] = StepFile();
        for (size_t i = 1; i < n; ++i) {
            StepFile& part = parts[i];
            const std::vector<uint32_t>& remap = remaps[i];
            for (StepInstance inst : part.instances_) {
                if (inst.type != StepFile::kComplexType) inst.type = remap[inst.type];
                if (!list.empty() && inst.id <= list.back().id) file_.ids_sorted_ = false;
                list.push_back(inst);
            }
            part = StepFile();
        }
        lx_.seek(stopped.back());
        file_.scan_threads_ = n;
    }

    // The start of the first line from `from` on that begins like an instance ("#123="), or npos.
    size_t chunk_start(size_t from) const {
        // Line break after line break (a line of a million references holds a million '#').
        for (size_t at = line_break(std::max<size_t>(from, 1) - 1); at != std::string_view::npos; at = line_break(at)) {
            if (++at >= text_.size() || text_[at] != '#') continue;
            size_t i = at + 1;
            while (i < text_.size() && StepLexer::is_digit(text_[i])) ++i;
            if (i == at + 1) continue;
            while (i < text_.size() && text_[i] == ' ') ++i;
            if (i < text_.size() && text_[i] == '=') return at;
        }
        return std::string_view::npos;
    }

    // The first '\n' or '\r' at or after `from`, or npos.
    size_t line_break(size_t from) const {
        if (from >= text_.size()) return std::string_view::npos;
        const char* p = text_.data() + from;
        const auto left = static_cast<size_t>(text_.data() + text_.size() - p);
        const auto* lf = static_cast<const char*>(std::memchr(p, '\n', left));
        const auto* cr = static_cast<const char*>(std::memchr(p, '\r', lf ? static_cast<size_t>(lf - p) : left));
        const char* found = cr ? cr : lf;
        return found ? static_cast<size_t>(found - text_.data()) : std::string_view::npos;
    }

    // FILE_SCHEMA(('IFC2X3')) and FILE_NAME('name', ...).
    void read_header() {
        StepRecord rec;
        auto text_of = [](const StepValue& v) { return Utf16ToUtf8(decode_step_string(v.text)); };
        if (schema_offset_ && rec.read(text_, schema_offset_)) {
            const StepValue& list = rec[0];
            for (size_t i = 0; i < list.count; ++i)
                if (rec.child(list, i).kind == StepValue::Kind::String)
                    file_.file_schema_.push_back(text_of(rec.child(list, i)));
        }
        if (name_offset_ && rec.read(text_, name_offset_) && rec[0].kind == StepValue::Kind::String)
            file_.file_name_ = text_of(rec[0]);
    }

    StepFile& file_;
    std::string_view text_;
    StepLexer lx_;
    CheckSink check_;
    const std::function<void(double)>& progress_;
    // Entity names met before, and their types, by a key of their size and end: a file uses a
    // few dozen entities most of the time, so most names are found here with one look.
    static constexpr unsigned kRecentBits = 6;
    struct RecentName {
        uint64_t key = 0;
        std::string_view name;
        uint32_t type = 0;
    };
    RecentName recent_names_[size_t{1} << kRecentBits];
    size_t next_progress_ = kProgressStep;
    size_t parallel_chunk_ = 0;  // 0: one thread
    size_t max_threads_ = 1;
    size_t schema_offset_ = 0;
    size_t name_offset_ = 0;
};

uint32_t StepFile::intern_type(std::string_view name) {
    if (type_slots_.size() < 2 * (spellings_.size() + 1)) {  // keep the table at most half full
        std::vector<TypeSlot> slots(std::max<size_t>(256, type_slots_.size() * 4));
        for (const TypeSlot& old : type_slots_) {
            if (!old.spelling) continue;
            size_t i = old.hash & (slots.size() - 1);
            while (slots[i].spelling) i = (i + 1) & (slots.size() - 1);
            slots[i] = old;
        }
        type_slots_.swap(slots);
    }
    const uint64_t hash = hash_bytes(name.data(), name.size());
    size_t i = hash & (type_slots_.size() - 1);
    for (; type_slots_[i].spelling; i = (i + 1) & (type_slots_.size() - 1)) {
        const TypeSlot& slot = type_slots_[i];
        if (slot.hash == hash && spellings_[slot.spelling - 1] == name) return slot.type;
    }
    if (spellings_.size() >= kMaxTypes) return kMaxTypes;  // a hostile file: the caller fails
    std::string upper(name);
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // A lower-case spelling shares the type of its upper-case form. Whatever the order the names
    // come in, the file fails exactly when it has more than kMaxTypes spellings.
    const uint32_t type = upper == name ? static_cast<uint32_t>(type_names_.size()) : intern_type(upper);
    if (type == kMaxTypes || spellings_.size() >= kMaxTypes) return kMaxTypes;
    if (type == type_names_.size()) type_names_.push_back(upper);
    spellings_.emplace_back(name);
    // The recursive call may have rebuilt the table: look for a free slot again.
    i = hash & (type_slots_.size() - 1);
    while (type_slots_[i].spelling) i = (i + 1) & (type_slots_.size() - 1);
    type_slots_[i] = {hash, type, static_cast<uint32_t>(spellings_.size())};
    return type;
}

bool StepFile::parse(std::string_view text, std::string& error, const std::function<void(double)>& progress,
                     size_t parallel_chunk, size_t max_threads) {
    *this = StepFile();
    if (text.size() >= kMaxSize) {
        error = "the file is too large";
        return false;
    }
    text_ = text;
    // At least two threads when none are asked for, so that the chunked scan is the same on any machine.
    const size_t threads = max_threads ? std::min(max_threads, kMaxTaskThreads) : std::max<size_t>(usable_cores(), 2);
    StepScanner scanner(*this, text, progress, 0, threads > 1 ? std::max<size_t>(parallel_chunk, 1) : 0, threads);
    if (!scanner.run(error) || !build_index(error)) {
        *this = StepFile();
        return false;
    }
    if (progress) progress(1.0);
    return true;
}

bool StepFile::build_index(std::string& error) {
    auto duplicate = [&](const StepInstance& inst) {
        const auto [line, column] = line_column(inst.offset);
        error = "line " + std::to_string(line) + ", column " + std::to_string(column) + ": instance #" +
                std::to_string(inst.id) + " is defined twice";
        return false;
    };
    if (instances_.empty()) return true;
    const uint64_t max_id = std::max_element(instances_.begin(), instances_.end(),
        [](const StepInstance& a, const StepInstance& b) { return a.id < b.id; })->id;
    if (max_id <= 4 * instances_.size() + 1024) {
        dense_.assign_zero(max_id + 1);
        for (size_t i = 0; i < instances_.size(); ++i) {
            uint32_t& slot = dense_[instances_[i].id];
            if (slot) return duplicate(instances_[i]);
            slot = static_cast<uint32_t>(i + 1);
        }
        return true;
    }
    if (ids_sorted_) return true;  // rising numbers: no duplicates, binary search
    sorted_.reserve(instances_.size());
    for (size_t i = 0; i < instances_.size(); ++i) sorted_.emplace_back(instances_[i].id, static_cast<uint32_t>(i));
    std::sort(sorted_.begin(), sorted_.end());
    for (size_t i = 1; i < sorted_.size(); ++i)
        if (sorted_[i].first == sorted_[i - 1].first)
            return duplicate(instances_[std::max(sorted_[i].second, sorted_[i - 1].second)]);
    return true;
}

const StepInstance* StepFile::find(uint64_t id) const {
    if (!dense_.empty()) return id < dense_.size() && dense_[id] ? &instances_[dense_[id] - 1] : nullptr;
    if (ids_sorted_) {
        auto it = std::lower_bound(instances_.begin(), instances_.end(), id,
                                   [](const StepInstance& inst, uint64_t v) { return inst.id < v; });
        return it != instances_.end() && it->id == id ? &*it : nullptr;
    }
    auto it = std::lower_bound(sorted_.begin(), sorted_.end(), std::make_pair(id, uint32_t{0}));
    return it != sorted_.end() && it->first == id ? &instances_[it->second] : nullptr;
}

std::pair<size_t, size_t> StepFile::line_column(size_t offset) const {
    offset = std::min(offset, text_.size());
    size_t line = 1, line_start = 0;  // CR, LF and CR LF each end a line
    for (size_t i = 0; i < offset; ++i) {
        const char c = text_[i];
        if (c == '\n' || (c == '\r' && (i + 1 >= text_.size() || text_[i + 1] != '\n'))) {
            ++line;
            line_start = i + 1;
        }
    }
    return {line, offset - line_start + 1};
}

size_t StepFile::memory_bytes() const {
    return instances_.capacity_bytes() + dense_.capacity_bytes() +
           sorted_.capacity() * sizeof(sorted_[0]) + type_names_.size() * 64 + type_slots_.size() * sizeof(TypeSlot);
}

} // namespace host::ifc
