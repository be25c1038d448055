#pragma once
// Stops every exception at the boundary to the viewer: a C caller cannot take one.
#include <exception>

namespace cpp {

// Writes "lorvane: <where>: <what>" to stderr.
void report_failure(const char* where, const char* what) noexcept;

// Runs the work; an exception of any type is reported and goes no further. Answers the work's
// result, or `failed` when it threw.
template <class Result, class Work>
Result guarded(const char* where, Result failed, Work&& work) noexcept {
    try {
        return work();
    } catch (const std::exception& e) {
        report_failure(where, e.what());
    } catch (...) {
        report_failure(where, "unknown exception");
    }
    return failed;
}

template <class Work>
void guarded(const char* where, Work&& work) noexcept {
    try {
        work();
    } catch (const std::exception& e) {
        report_failure(where, e.what());
    } catch (...) {
        report_failure(where, "unknown exception");
    }
}

} // namespace cpp
