/*
 * Runs the reader on a worker thread, storing progress in percent_ and the result in read_. The
 * window's thread polls done() and then calls take().
 */
#include "host/viewer/model_load_job.h"

namespace viewer_app {

ModelLoadJob::ModelLoadJob(std::string path, std::function<void()> wake, Reader read)
    : path_(std::move(path)), wake_(std::move(wake)) {
    worker_ = std::thread([this, read = std::move(read)] {
        const auto wake = [this] {
            if (wake_) wake_();
        };
        try {
            read_ = read(path_, [&](int percent) {
                percent_.store(percent, std::memory_order_relaxed);
                wake();
            });
        } catch (const std::exception& e) {
            // Any exception becomes an empty ReadModel with an error text, so take() always yields
            // something the window can report.
            read_ = ReadModel{};
            read_.error = std::string("the model could not be loaded: ") + e.what();
        } catch (...) {
            read_ = ReadModel{};
            read_.error = "the model could not be loaded";
        }
        // Stored with release after read_ is written, so a done() that returns true sees the
        // finished result.
        done_.store(true, std::memory_order_release);
        wake();
    });
}

ModelLoadJob::~ModelLoadJob() {
    if (worker_.joinable()) worker_.join();
}

ReadModel ModelLoadJob::take() {
    // Joins first, so a call made before done() blocks until the reader ends.
    if (worker_.joinable()) worker_.join();
    return std::move(read_);
}

}  // namespace viewer_app
