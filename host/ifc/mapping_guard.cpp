#include "host/ifc/mapping_guard.h"

#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <mutex>

namespace host::ifc {

namespace {

// Fixed slots, so the signal handler reads them without locks or allocation.
constexpr int kSlots = 64;

struct Slot {
    std::atomic<uintptr_t> begin{0};
    std::atomic<uintptr_t> end{0};
    std::atomic<bool> damaged{false};
    std::atomic<bool> taken{false};
};

Slot g_slots[kSlots];
struct sigaction g_previous {};
uintptr_t g_page_size = 4096;  // read at install: the handler calls nothing that is not signal-safe
std::once_flag g_installed;

void on_bus_error(int sig, siginfo_t* info, void* context) {
    const auto addr = reinterpret_cast<uintptr_t>(info->si_addr);
    for (Slot& slot : g_slots) {
        if (addr < slot.begin.load(std::memory_order_acquire) || addr >= slot.end.load(std::memory_order_acquire))
            continue;
        const uintptr_t page = g_page_size;
        void* at = reinterpret_cast<void*>(addr & ~(page - 1));
        // Zeros in place of the lost page: the faulting read runs again and reads them.
        if (::mmap(at, page, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0) != MAP_FAILED) {
            slot.damaged.store(true, std::memory_order_release);
            return;
        }
        break;
    }
    // Not ours: what was there before decides.
    if (g_previous.sa_flags & SA_SIGINFO) {
        if (g_previous.sa_sigaction) {
            g_previous.sa_sigaction(sig, info, context);
            return;
        }
    } else if (g_previous.sa_handler != SIG_DFL && g_previous.sa_handler != SIG_IGN && g_previous.sa_handler) {
        g_previous.sa_handler(sig);
        return;
    }
    // The default: back to it, and the fault repeats on return and ends the process as it would have.
    struct sigaction dfl {};
    dfl.sa_handler = SIG_DFL;
    ::sigemptyset(&dfl.sa_mask);
    ::sigaction(SIGBUS, &dfl, nullptr);
}

void install() {
    if (const long page = ::sysconf(_SC_PAGESIZE); page > 0) g_page_size = static_cast<uintptr_t>(page);
    struct sigaction action {};
    action.sa_sigaction = on_bus_error;
    action.sa_flags = SA_SIGINFO | SA_NODEFER;
    ::sigemptyset(&action.sa_mask);
    ::sigaction(SIGBUS, &action, &g_previous);
}

} // namespace

bool MappingGuard::guard(const void* begin, size_t size) {
    release();
    std::call_once(g_installed, install);
    for (int i = 0; i < kSlots; ++i) {
        bool expected = false;
        if (!g_slots[i].taken.compare_exchange_strong(expected, true)) continue;
        Slot& slot = g_slots[i];
        slot.damaged.store(false);
        // An end of 0 matches no address: the range is whole before it can match.
        slot.end.store(0, std::memory_order_release);
        slot.begin.store(reinterpret_cast<uintptr_t>(begin), std::memory_order_release);
        slot.end.store(reinterpret_cast<uintptr_t>(begin) + size, std::memory_order_release);
        slot_ = i;
        return true;
    }
    return false;
}

void MappingGuard::release() {
    if (slot_ < 0) return;
    Slot& slot = g_slots[slot_];
    slot.end.store(0, std::memory_order_release);
    slot.begin.store(0, std::memory_order_release);
    slot.taken.store(false, std::memory_order_release);
    slot_ = -1;
}

bool MappingGuard::damaged() const { return slot_ >= 0 && g_slots[slot_].damaged.load(std::memory_order_acquire); }

} // namespace host::ifc
