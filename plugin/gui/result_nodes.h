#pragma once
// The rows of a results tree: a group (GroupObjNode) with one row per object (ObjNode) under it,
// and, for filter results, field and property rows (PropertyNode) under each object. Group and
// object rows can be marked; the marked rows give the objects the results act on.
#include <cstddef>
#include <vector>

#include "components/cmpt/controls/smp_tree.h"
#include "host/sdk/ardenview_sdk.h"
#include "platform/rtl/unicode_string.h"

class TreeNode : public Smp_Node {
public:
    // Appends the ids of the objects the row stands for.
    virtual void add_objects(std::vector<object_id>& out) = 0;

    bool checked = false;  // the row is marked
    UnicodeString caption;
};

class ObjNode : public TreeNode {
public:
    void add_objects(std::vector<object_id>& out) override { out.push_back(id); }

    // Object rows come and go by the hundred thousand with each refill: they are carved from
    // blocks of their own, and a freed row is kept for the next one; the blocks go back to the
    // heap when the last row goes.
    static void* operator new(std::size_t size);
    static void operator delete(void* p, std::size_t size) noexcept;

    object_id id = 0;
};

class GroupObjNode : public TreeNode {
public:
    void add_objects(std::vector<object_id>& out) override { out.insert(out.end(), ids.begin(), ids.end()); }

    std::vector<object_id> ids;  // the group's objects, in the caller's order
};

// A value row of filter results: a property (with its set's name) or one of the fixed fields.
class PropertyNode : public Smp_Node {
public:
    bool property_row = true;  // false for a field row (name, description, entity, tag, material)
    UnicodeString set_name;
    UnicodeString label;
    UnicodeString value;
};
