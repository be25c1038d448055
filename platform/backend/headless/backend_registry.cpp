/*
 * Keeps the one installed backend in a function-local slot; Backend() fills an empty slot with a
 * headless backend on first use, so callers always get an object.
 */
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

namespace {
TAccessibleObjectsProvider& Provider() {
    static TAccessibleObjectsProvider provider;
    return provider;
}
}  // namespace

void SetAccessibleObjectsProvider(TAccessibleObjectsProvider provider) { Provider() = std::move(provider); }

std::vector<BackendAccessibleObject> AccessibleObjectsOf(BackendWindow w) {
    return Provider() ? Provider()(w) : std::vector<BackendAccessibleObject>{};
}

// The events sink is read from the outgoing backend before it is replaced and is then handed to
// the new one; passing null installs a fresh headless backend.
void SetBackend(std::unique_ptr<TBackend> backend) {
    TBackendEvents* sink = Slot() ? Slot()->Events() : nullptr;
    Slot() = backend ? std::move(backend) : std::make_unique<THeadlessBackend>();
    Slot()->SetEvents(sink);
}
