#include "plugin/host_api.h"

#include <dlfcn.h>
#include <link.h>

#include <string>
#include <type_traits>

namespace host_api {
namespace {

// One pointer per bound name, null until bound and when the viewer lacks the name.
void* table[kNameCount] = {};
// Set by the first resolve_host_api of the process.
unsigned char guard = 0;

// Every called function must be a table name (checked at compile time).
#define HOST_API_CHECK_NAME(result, name, params, args) \
    static_assert(index_of(#name) < kNameCount, "host function missing from the table: " #name);
ARDV_HOST_FUNCTIONS(HOST_API_CHECK_NAME)
#undef HOST_API_CHECK_NAME

constexpr bool names_unique() {
    for (std::size_t i = 0; i < kNameCount; ++i)
        if (index_of(kNames[i]) != i) return false;
    return true;
}
static_assert(names_unique(), "a host function name stands twice in the table");

// The answer of a wrapper whose function is missing: 0, false, null, or nothing.
template <class T>
T inert() {
    if constexpr (!std::is_void_v<T>) return T{};
}

const link_map* executable_map() {
    void* self = dlopen(nullptr, RTLD_NOW | RTLD_NOLOAD);
    if (!self) return nullptr;
    link_map* map = nullptr;
    if (dlinfo(self, RTLD_DI_LINKMAP, &map) != 0) map = nullptr;
    dlclose(self);
    return map;
}

} // namespace

void* entry(std::string_view name) {
    const std::size_t i = index_of(name);
    return i < kNameCount ? table[i] : nullptr;
}

bool resolved() { return guard != 0; }

void* lookup_in_executable(const char* name) {
    // dlsym on the main program searches the executable and then every library in the global
    // scope (the C library exports select, for one); keep only what the executable defines.
    void* self = dlopen(nullptr, RTLD_NOW | RTLD_NOLOAD);
    if (!self) return nullptr;
    void* symbol = dlsym(self, name);
    dlclose(self);
    if (!symbol) return nullptr;
    Dl_info info{};
    link_map* owner = nullptr;
    if (dladdr1(symbol, &info, reinterpret_cast<void**>(&owner), RTLD_DL_LINKMAP) == 0) return nullptr;
    const link_map* executable = executable_map();
    return owner && owner == executable ? symbol : nullptr;
}

void bind(Lookup lookup) {
    for (std::size_t i = 0; i < kNameCount; ++i) {
        const std::string name(kNames[i]);
        table[i] = lookup ? lookup(name.c_str()) : nullptr;
    }
}

#define HOST_API_DEFINE_WRAPPER(result, name, params, args)                          \
    result name params {                                                             \
        constexpr std::size_t slot = index_of(#name);                                \
        const auto fn = reinterpret_cast<ardv_fn_##name>(table[slot]);               \
        if (!fn) return inert<result>();                                             \
        return fn args;                                                              \
    }
ARDV_HOST_FUNCTIONS(HOST_API_DEFINE_WRAPPER)
#undef HOST_API_DEFINE_WRAPPER

} // namespace host_api

void resolve_host_api() {
    if (host_api::guard) return;
    host_api::guard = 1;
    host_api::bind(host_api::lookup_in_executable);
}
