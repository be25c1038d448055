#pragma once
// Waiting for an event in a test: wait_until(done) looks again every millisecond until `done`
// answers true, however long the machine takes. Only a hang stops it otherwise: after a minute,
// far beyond what a quiet or a busy machine needs, it answers false and the test reports "hung".
#include <chrono>
#include <thread>

namespace test_wait {

inline constexpr std::chrono::seconds kHangGuard{60};

template <class Done>
bool wait_until(Done done) {
    const auto guard = std::chrono::steady_clock::now() + kHangGuard;
    while (!done()) {
        if (std::chrono::steady_clock::now() > guard) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace test_wait
