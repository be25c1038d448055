#pragma once
// Work spread over a few threads: numbered tasks handed out in rising order to whichever thread
// is free, the calling thread among them (so progress reports made by thread 0 come from the
// caller's thread).
#include <algorithm>
#include <atomic>
#include <cstddef>
#include <exception>
#include <system_error>
#include <thread>
#include <vector>

namespace host::ifc {

// Threads worth using for `tasks` tasks when each thread should get at least `per_thread`:
// 1 (the caller alone) for small work, at most 8.
inline size_t task_threads(size_t tasks, size_t per_thread) {
    const size_t cores = std::clamp<size_t>(std::thread::hardware_concurrency(), 1, 8);
    return std::clamp<size_t>(tasks / std::max<size_t>(per_thread, 1), 1, cores);
}

// Calls work(thread, task) for every task in [0, count) on `threads` threads; the first
// exception a task throws is thrown again once every thread has stopped (the others take no
// new task after it).
template <class F> void run_tasks(size_t count, size_t threads, F&& work) {
    std::atomic<size_t> next{0};
    std::vector<std::exception_ptr> failed(threads);
    auto loop = [&](size_t thread) {
        try {
            for (size_t task; (task = next.fetch_add(1)) < count;) work(thread, task);
        } catch (...) {
            failed[thread] = std::current_exception();
            next = count;
        }
    };
    {
        std::vector<std::thread> helpers;
        helpers.reserve(threads);
        for (size_t t = 1; t < threads; ++t) {
            try {
                helpers.emplace_back(loop, t);
            } catch (const std::system_error&) {
                break;  // fewer threads: the ones there take every task
            }
        }
        loop(0);
        for (std::thread& h : helpers) h.join();
    }
    for (const std::exception_ptr& e : failed)
        if (e) std::rethrow_exception(e);
}

} // namespace host::ifc
