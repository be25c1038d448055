#pragma once
// A model file read on a worker thread, for the window: the worker only reads (see
// open_model.h); the window's thread watches percent() and done() and, once done, takes what was
// read and hands it to the host itself.
#include <atomic>
#include <functional>
#include <string>
#include <thread>

#include "host/viewer/open_model.h"

namespace viewer_app {

class ModelLoadJob {
public:
    // How the worker reads the file (tests stand in their own).
    using Reader = std::function<ReadModel(const std::string& path, const host::LoadProgress& progress)>;

    // Starts reading `path`; `wake` is called on the worker after each step of progress and when
    // the reading ends, so that a waiting message loop looks again.
    ModelLoadJob(std::string path, std::function<void()> wake, Reader read = read_model);
    // Waits for the worker (a load cannot be stopped half-way; what it read is dropped).
    ~ModelLoadJob();
    ModelLoadJob(const ModelLoadJob&) = delete;
    ModelLoadJob& operator=(const ModelLoadJob&) = delete;

    const std::string& path() const { return path_; }
    // The share read so far, 0 to 100.
    int percent() const { return percent_.load(std::memory_order_relaxed); }
    bool done() const { return done_.load(std::memory_order_acquire); }
    // Waits for the worker and gives what it read (once).
    ReadModel take();

private:
    std::string path_;
    std::function<void()> wake_;
    std::atomic<int> percent_{0};
    std::atomic<bool> done_{false};
    ReadModel read_;
    std::thread worker_;
};

}  // namespace viewer_app
