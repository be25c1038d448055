#pragma once
// The viewer's own texts in its two languages (the host's language "pl" picks Polish, any other
// English): tool bar, panes, lists, the structure grid and the status line.
#include <cstddef>
#include <string>

namespace viewer_app {

struct Texts {
    // tool bar, filter, menu
    const char16_t *open, *reload, *dark, *touch, *language, *structure, *filter, *hide, *show, *transparent;
    // view pane and status line
    const char16_t *objects, *view, *ready, *no_model, *loading, *loaded, *in_ms;
    const char16_t *selected_one, *selected_many, *selection_cleared, *zoomed_to, *zoomed_to_many, *zoomed_to_nothing;
    const char16_t *hidden_one, *shown_one, *transparent_one, *activated, *deactivated, *tagged;
    const char16_t *structure_shown, *structure_hidden, *highlighted;
    // file dialog
    const char16_t *open_title, *ifc_files, *all_files;
    // counts and states (view pane, lists, tree)
    const char16_t *shown, *hidden, *see_through, *selected, *inactive, *yes, *no;
    // object list headers: id, entity, name, visibility, active, selected, user tag
    const char16_t* list_headers[7];
    // an object's visibility by state (0 hidden, 1 shown, 2 transparent), in the list and the tree
    const char16_t* visibility[3];
    // model tree: the node of objects outside the spatial structure, the grid's headers
    const char16_t *outside, *tree_object, *tree_state, *tree_selected;
    // structure grid: headers, the materials set, value types, the pane's title without a selection
    const char16_t *property, *value, *type, *materials, *material, *property_set;
    const char16_t *type_text, *type_real, *type_integer, *type_boolean, *nothing_selected;
};

const Texts& texts();
// The text with "%1" and "%2" replaced.
std::u16string format_text(const char16_t* pattern, const std::u16string& first, const std::u16string& second = {});
std::u16string number_text(size_t n);

}  // namespace viewer_app
