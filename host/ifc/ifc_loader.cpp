#include "host/ifc/ifc_loader.h"

#include <sys/stat.h>

#include <chrono>

#include "host/ifc/file_view.h"
#include "host/ifc/heap_warmth.h"
#include "host/ifc/ifc_model_builder.h"
#include "host/ifc/load_arena.h"
#include "host/ifc/schema_tables.h"
#include "host/ifc/step_file.h"

namespace host {

namespace {

// Parsing takes the first 60% of the progress, the mapping the rest.
constexpr double kParseShare = 0.6;

// The working arrays of a load of a text of this size share one arena. A larger text is read
// through a mapping that gives pages back as it goes, and its arrays grow on their own; the
// arrays of a smaller one are small enough for the heap (a large page would cost more).
constexpr size_t kArenaFrom = size_t{64} << 10;
constexpr size_t kArenaBelow = ifc::FileView::kMapFrom;

// The model a load builds takes about this many bytes of heap per instance of its file; a small
// load takes room for a model of up to a fifth of the file's size before it reads the file.
constexpr size_t kModelHeapPerInstance = 12;
constexpr size_t kModelHeapShare = 5;

// What a load of a text of `size` bytes prepares: for a small text, an arena with room for a
// copy of the text, its index and what the mapping keeps of it (room never touched costs
// nothing), offered to the arrays of the calling thread, and the heap its model will take.
class SmallLoad {
public:
    explicit SmallLoad(size_t size)
        : arena_(size >= kArenaFrom && size < kArenaBelow ? std::make_unique<ifc::LoadArena>(3 * size + (size_t{2} << 20)) : nullptr),
          scope_(arena_.get()), warmth_(arena_ ? size / kModelHeapShare : 0) {}

    // Once the file's instances are known: brings in as much of the heap as their model will take.
    void instances_known(size_t instances) {
        if (arena_) warmth_.bring_in(instances * kModelHeapPerInstance);
    }

private:
    std::unique_ptr<ifc::LoadArena> arena_;
    ifc::LoadArena::Scope scope_;
    ifc::HeapWarmth warmth_;
};

class ProgressScale {
public:
    explicit ProgressScale(const LoadProgress& progress) : progress_(progress) {}
    void operator()(double base, double span, double fraction) {
        if (!progress_) return;
        const int percent = static_cast<int>(100.0 * (base + span * fraction));
        if (percent <= last_ || percent > 100) return;
        last_ = percent;
        progress_(percent);
    }

private:
    const LoadProgress& progress_;
    int last_ = -1;
};

// The load of a text; `release_text` runs now and then while the model is built
// (BuildOptions::release_text).
std::unique_ptr<Model> load_text(std::string_view text, std::string& error, const LoadProgress& progress,
                                 IfcLoadReport* report, SmallLoad& small,
                                 const std::function<void(size_t, size_t)>& release_text, size_t max_threads = 0) {
    const auto start = std::chrono::steady_clock::now();
    try {
        ProgressScale scale(progress);
        ifc::StepFile file;
        if (!file.parse(text, error, [&](double f) { scale(0.0, kParseShare, f); }, ifc::StepFile::kParallelChunk,
                        max_threads))
            return nullptr;
        if (file.file_schema().empty()) {
            error = "the header names no schema (FILE_SCHEMA is missing)";
            return nullptr;
        }
        const std::string& schema_name = file.file_schema().front();
        bool older = false;
        const ifc::SchemaTable* schema = ifc::schema_for(schema_name, &older);
        if (!schema) {
            error = "unsupported schema " + schema_name + " (the viewer reads IFC2X to IFC2X3, IFC4 and IFC4X3)";
            return nullptr;
        }
        small.instances_known(file.instances().size());
        auto model = std::make_unique<Model>();
        model->schema = schema_name;
        ifc::BuildReport built;
        if (older) ifc::add_warning(built, "schema " + schema_name + " is read as " + schema->name + ", its later release");
        ifc::BuildOptions options;
        options.progress = [&](double f) { scale(kParseShare, 1.0 - kParseShare, f); };
        options.check_attributes = !older;
        options.release_text = release_text;
        options.max_threads = max_threads;
        ifc::build_ifc_model(file, *schema, *model, built, options);
        scale(0.0, 1.0, 1.0);
        if (report) {
            report->warnings = std::move(built.warnings);
            report->warning_count = built.warning_count;
        }
        model->load_ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
        return model;
    } catch (const std::bad_alloc&) {
        error = "not enough memory to load the model";
    } catch (const std::exception& e) {
        error = std::string("the model could not be loaded: ") + e.what();
    }
    return nullptr;
}

} // namespace

std::unique_ptr<Model> load_ifc_text(std::string_view text, std::string& error, const LoadProgress& progress,
                                     IfcLoadReport* report) {
    SmallLoad small(text.size());
    return load_text(text, error, progress, report, small, {});
}

std::unique_ptr<Model> load_ifc_file(const std::string& path, std::string& error, const LoadProgress& progress,
                                     IfcLoadReport* report, size_t max_threads) {
    const auto start = std::chrono::steady_clock::now();
    struct stat st {};
    SmallLoad small(::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) ? static_cast<size_t>(st.st_size) : 0);
    ifc::FileView view;
    if (!view.open(path, error)) return nullptr;
    // The model keeps none of the text: the pages no later step reads are given back while the
    // model is built, so the file's pages and the growing model are not all held at once.
    std::unique_ptr<Model> model = load_text(view.text(), error, progress, report, small, [&](size_t begin, size_t end) { view.release_pages(begin, end); },
                                                max_threads);
    if (view.changed()) {
        error = path + ": the file changed while it was read; load it again";
        return nullptr;
    }
    if (!model) {
        error = path + ": " + error;
        return nullptr;
    }
    model->load_ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
    return model;
}

} // namespace host
