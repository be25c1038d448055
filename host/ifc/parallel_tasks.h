#pragma once
// Work spread over a few threads: numbered tasks handed out in rising order to whichever thread
// is free, the calling thread among them (so progress reports made by thread 0 come from the
// caller's thread).
#include <sched.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <exception>
#include <system_error>
#include <thread>
#include <vector>

namespace host::ifc {

// Threads a reading pass uses at most: beyond three, the threads mostly wait for each other on
// the page tables they share (every page of the file and of the model is brought in by them) and
// on the memory they clear: a fourth thread took a large model's first load no faster and cost
// it about a third more processor time.
constexpr size_t kMaxTaskThreads = 3;

// The processors this process may run on (a process held to some of the machine's gets no
// more threads than it has processors), at most kMaxTaskThreads.
inline size_t usable_cores() {
    cpu_set_t set;
    CPU_ZERO(&set);
    const int allowed = sched_getaffinity(0, sizeof set, &set) == 0 ? CPU_COUNT(&set) : 0;
    const size_t cores = allowed > 0 ? static_cast<size_t>(allowed) : std::thread::hardware_concurrency();
    return std::clamp<size_t>(cores, 1, kMaxTaskThreads);
}

// Threads worth using for `tasks` tasks when each thread should get at least `per_thread`:
// 1 (the caller alone) for small work, at most usable_cores().
inline size_t task_threads(size_t tasks, size_t per_thread) {
    return std::clamp<size_t>(tasks / std::max<size_t>(per_thread, 1), 1, usable_cores());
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
