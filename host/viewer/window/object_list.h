#pragma once
// The viewer's list of the model's objects: one row per object with its id, entity, name,
// visibility, active and selected flags and user tag, drawn from the model when painted (so a
// large model costs only what is on screen), and read by scripts through the same cell texts.
// Its highlighted rows are the selected objects, whoever selected them; a click chooses one row,
// Ctrl adds or removes one, Shift a range, Ctrl+A every shown row. The columns share the width.
// The grid's own type stays inside object_list.cpp.
#include <functional>
#include <string>
#include <vector>

#include "host/core/model.h"
#include "platform/graphics/colors.h"

class TWinControl;
class TPopupMenu;

namespace viewer_app {

class TObjectGrid;

class ObjectList {
public:
    // The grid, aligned to fill `parent`.
    explicit ObjectList(TWinControl* parent);
    TWinControl* control() const;

    // The rows follow the model again (after a load) and repaint (after a state change).
    void reload();
    void repaint();
    // Shows only the objects whose id, entity or name contains the text (any letter case); empty:
    // every object.
    void set_filter(const std::u16string& text);
    int row_count() const;
    // Makes the object's row the current one and scrolls it into view (when the filter shows it).
    void reveal(object_id id);
    // The object of the current row (0 when none).
    object_id current_object() const;
    void set_colors(TColor background, TColor text, TColor header, TColor highlight, TColor highlight_text);
    void set_row_height(int height);
    void set_popup(TPopupMenu* menu);
    // Called when the user chose rows (mouse or keys): the objects the selection now holds.
    std::function<void(const std::vector<object_id>& chosen)> on_choose;

private:
    TObjectGrid* grid_;
    std::u16string filter_;
    // Per object of the model, upper-cased "id label" as the filter matches it: made on the first
    // filter after a reload, so a key in the filter field does not rebuild every label.
    std::vector<std::u16string> match_lines_;
};

}  // namespace viewer_app
