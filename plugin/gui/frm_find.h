#pragma once
// Tfrm_find: the tool window of the ribbon's search button. It takes a search text (with its
// history, kept in "find.dat" in the user data folder), a field choice and options, runs the
// search (plugin/query) and shows the hits one at a time in the viewer: the object selected (and
// zoomed to when the view is centred), the matching property set or property highlighted in the
// viewer's structure grid, the hit counter in the window. It steps back and forth through the
// hits and selects all of them at once.
#include <cstddef>
#include <memory>
#include <vector>

#include "platform/graphics/image_list.h"
#include "platform/vcl/form.h"
#include "platform/vcl/stdctrls/button.h"
#include "platform/vcl/stdctrls/check_box.h"
#include "platform/vcl/stdctrls/combo_box.h"
#include "platform/vcl/stdctrls/label.h"
#include "platform/vcl/stdctrls/panel.h"
#include "plugin/plugin.h"
#include "plugin/query/search_engine.h"

class VO_combo;

class Tfrm_find : public TForm {
public:
    explicit Tfrm_find(Plugin* owner_plugin);
    // Saves the texts that searches added to the history into "find.dat" as the file is then,
    // keeping what other viewers saved there meanwhile; with none, the file stays as it is.
    ~Tfrm_find() override;

    // The viewer's colours on the panels, its touch mode on the item heights.
    void apply_gui_colors();
    // A model was loaded (or the window is shown): the object list is read again and the hits go.
    void model_changed();
    // Shows the current hit in the viewer, and the counter.
    void show_result();

    // --- components ---
    TPanel* pnl_top;
    TLabel* lbl_text;
    TComboBox* cmb_text;
    TLabel* lbl_find_in;
    VO_combo* cmb_name;
    TButton* btn_find;
    TButton* btn_left;
    TButton* btn_right;
    TButton* btn_select_objects;
    TCheckBox* cbx_center;
    TLabel* lbl_found;
    TButton* btn_options;
    TPanel* pnl_bottom;
    TLabel* lbl_options;
    TCheckBox* cbx_active;
    TCheckBox* cbx_visible;
    TCheckBox* cbx_selected;
    TCheckBox* cbx_exact_match;
    TCheckBox* cbx_case_sensitive;
    std::unique_ptr<TImageList> ImageList1;

    // --- fields ---
    Plugin* plugin;
    ardv_handle handle;
    std::vector<FindResult> hits;
    std::vector<UnicodeString> history;  // newest first
    std::size_t unsaved_searches = 0;    // texts the history steps added that "find.dat" does not hold yet
    int current = 0;
    UnicodeString found_prefix;

    // --- handlers ---
    void FormShow(TObject* Sender);
    void btn_findClick(TObject* Sender);
    void btn_leftClick(TObject* Sender);
    void btn_rightClick(TObject* Sender);
    void btn_select_objectsClick(TObject* Sender);
    void btn_optionsClick(TObject* Sender);
    void cmb_textKeyPress(TObject* Sender, char16_t& Key);

protected:
    // A top-level tool window although its parent window is the viewer's window.
    void CreateParams(TCreateParams& Params) override;

private:
    void build_layout();
    void first_show();
    void read_history();
    void write_history();
    void options_changed();
    void update_buttons();
    // The search text into the history (unless the drop-down lists it already).
    void history_step();
    FindRequest request() const;

    bool first_show_pending = true;  // per window: a window of a reloaded plug-in sets itself up again
};
