#pragma once
// The rows of a results tree: a group (GroupObjNode) with one row per object (ObjNode) under it,
// and, for filter results, field and property rows (PropertyNode) under each object. Group and
// object rows can be marked; the marked rows give the objects the results act on.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "components/cmpt/controls/smp_tree.h"
#include "host/sdk/ardenview_sdk.h"
#include "platform/rtl/unicode_string.h"

class TreeNode : public Smp_Node {
public:
    // Appends the ids of the objects the row stands for.
    virtual void add_objects(std::vector<object_id>& out) = 0;

    bool checked = false;  // the row is marked
    // A group's text with its count, or an object row's entity type name (kept once per refill
    // for all the rows of the entity): texts the results window keeps while the rows live.
    std::u16string_view caption;
};

class ObjNode : public TreeNode {
public:
    void add_objects(std::vector<object_id>& out) override { out.push_back(id); }

    // Object rows come and go by the hundred thousand with each refill: they are carved from
    // blocks of their own, and a freed row is kept for the next one; the blocks go back to the
    // heap when the last row goes. Value rows are kept the same way.
    static void* operator new(std::size_t size);
    static void operator delete(void* p, std::size_t size) noexcept;

    object_id id = 0;
};

class GroupObjNode : public TreeNode {
public:
    void add_objects(std::vector<object_id>& out) override { out.insert(out.end(), ids.begin(), ids.end()); }

    // A grouping by name makes a group for almost every object: groups are kept like object rows.
    static void* operator new(std::size_t size);
    static void operator delete(void* p, std::size_t size) noexcept;

    // The group's objects, in the caller's order: kept by the results window while the rows live.
    std::span<const object_id> ids;
};

// While a refill is under way (held more times than let go) the row blocks stay when the last
// row goes, so that the new rows reuse them rather than fresh memory; when the last hold is let
// go, blocks without rows go back to the heap.
void hold_row_blocks();
void let_go_row_blocks();
// Room for `objects` object rows and `groups` group rows in resting blocks, their pages brought
// in (see large_pages.h), so that a fill of that many finds them mapped as a refill does.
void prepare_rows(std::size_t objects, std::size_t groups);
// Gives the blocks without rows back to the system (tens of megabytes after a million rows): the
// windows and their rows are gone when the plug-in is unloaded, and its module with them.
void free_row_blocks();

// The label of value rows and, for a property, its set's name: shared by every row of one field
// (or of one property of one set) in a results tree.
struct row_heading {
    std::u16string_view label;
    std::u16string_view set_name;
};

// A value row of filter results: a property (with its set's name) or one of the fixed fields.
// Its texts are views into the texts the results window keeps for its rows (row_texts), shared
// where rows repeat them; they go with the rows. A refill makes millions of these: the row is
// kept small (its flag and the value's length sit in the end of the tree node's own room).
class PropertyNode : public Smp_Node {
public:
    static void* operator new(std::size_t size);
    static void operator delete(void* p, std::size_t size) noexcept;

    PropertyNode(const row_heading& heading, std::u16string_view value, bool property_row)
        : property_row(property_row), value_size(static_cast<std::uint32_t>(value.size())), value_data(value.data()),
          heading(&heading) {}

    std::u16string_view label() const { return heading->label; }
    std::u16string_view set_name() const { return heading->set_name; }
    std::u16string_view value() const { return {value_data, value_size}; }

    const bool property_row;  // false for a field row (name, description, entity, tag, material)

private:
    std::uint32_t value_size;
    const char16_t* value_data;
    const row_heading* heading;
};
