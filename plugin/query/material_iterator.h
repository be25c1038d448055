#pragma once
// A forward-only walk over one object's material names. Construct one per operation and restart
// it with set_object; the record buffer starts with room for 100 materials, grows when an object
// has more and never shrinks.
//
//   it.set_object(id);
//   if (!it.is_empty()) for (; !it.is_end(); it.next()) if (const char16_t* n = it.name()) use(n);
#include <cstdint>
#include <vector>

#include "host/sdk/ardenview_sdk.h"
#include "plugin/query/query_scope.h"

class MaterialIterator {
public:
    explicit MaterialIterator(const QueryScope& scope);

    void set_object(object_id id);
    bool is_empty() const { return count == 0; }
    bool is_end() const { return index >= count; }
    void next();
    // The current material's name (may be null); null past the end.
    const char16_t* name() const;

private:
    ardv_handle handle;
    std::vector<viewer::Material> materials;
    std::int32_t index = 0;
    std::int32_t count = 0;
};
