#pragma once
// What a query run sees of the plug-in object: the viewer's handle, the model's object list with
// the state filter over it, the translated yes / no words of boolean values and the memory runs
// work in. The plug-in object hands one out (Plugin::query_scope); the scope refers to the
// plug-in's list, texts and memory, so it is made for one run (or one window's iterator) and does
// not outlive the plug-in object.
#include <vector>

#include "host/sdk/ardenview_sdk.h"
#include "platform/rtl/unicode_string.h"
#include "plugin/query/query_memory.h"

class QueryScope {
public:
    // A scope over nothing: handle 0, no objects, empty yes / no words (its runs take no room).
    QueryScope();
    QueryScope(ardv_handle handle, const std::vector<object_id>& objects, const UnicodeString& yes,
               const UnicodeString& no, QueryMemory& memory);

    ardv_handle handle() const { return handle_; }
    // Every object of the loaded model, in the viewer's order.
    const std::vector<object_id>& objects() const { return *objects_; }
    const UnicodeString& yes() const { return *yes_; }
    const UnicodeString& no() const { return *no_; }
    // Where the runs keep their working lists between runs.
    QueryMemory& memory() const { return *memory_; }

    // The object list, or the part of it that passes the state and geometry tests, in list order.
    // "Only visible" asks for active objects too. The viewer is asked for all states in one call;
    // has_representation once per object that reaches the geometry test.
    void get_objects(std::vector<object_id>& result, bool only_active, bool only_visible, bool only_selected,
                     bool geometric) const;
    // The same list for a run that only reads it: the object list itself when no option is set
    // (a million ids are not copied), else `storage` filled as get_objects fills it.
    const std::vector<object_id>& objects_to_read(std::vector<object_id>& storage, bool only_active,
                                                  bool only_visible, bool only_selected, bool geometric) const;

private:
    ardv_handle handle_;
    const std::vector<object_id>* objects_;
    const UnicodeString* yes_;
    const UnicodeString* no_;
    QueryMemory* memory_;
};
