#include <memory>

#include "platform/backend/backend.h"
#include "platform/backend/headless/headless_backend.h"

namespace {
std::unique_ptr<TBackend>& Slot() {
    static std::unique_ptr<TBackend> backend;
    return backend;
}
}  // namespace

TBackend& Backend() {
    auto& slot = Slot();
    if (!slot) slot = std::make_unique<THeadlessBackend>();
    return *slot;
}

void SetBackend(std::unique_ptr<TBackend> backend) {
    TBackendEvents* sink = Slot() ? Slot()->Events() : nullptr;
    Slot() = backend ? std::move(backend) : std::make_unique<THeadlessBackend>();
    Slot()->SetEvents(sink);
}
