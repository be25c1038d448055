#pragma once
// Tfrm_group: the tool window of the ribbon's group button. The user chooses a field (name,
// description, entity, user tag, material) or a property in cmb_property; the window groups the
// model's objects by its value (the grouping run of plugin/query) and shows the groups in its
// embedded results window. Every show starts afresh with nothing chosen.
#include "components/cmpt/controls/vo_combo.h"
#include "host/sdk/ardenview_sdk.h"
#include "platform/graphics/image_list.h"
#include "platform/vcl/form.h"
#include "platform/vcl/stdctrls/button.h"
#include "platform/vcl/stdctrls/check_box.h"
#include "platform/vcl/stdctrls/panel.h"
#include "plugin/query/grouping_engine.h"

class Plugin;
class Tfrm_results;

// The field chooser: a library combo box whose owner-drawn items are drawn on the canvas of the
// part that shows them (the field or the open list).
class property_combo : public VO_combo {
public:
    using VO_combo::VO_combo;
    TCanvas* item_canvas() { return ItemCanvas(); }
};

class Tfrm_group : public TForm {
public:
    explicit Tfrm_group(Plugin* plugin);
    ~Tfrm_group() override;

    // The viewer's colours and touch mode on the window and its results.
    void apply_gui_colors();
    // Nothing chosen, the chooser refilled from the plug-in's name lists, no results.
    void reset_group();

    // --- components ---
    property_combo* cmb_property = nullptr;
    TCheckBox* cbx_group_name = nullptr;
    TPanel* pnl_results = nullptr;
    TCheckBox* cbx_active = nullptr;
    TCheckBox* cbx_visible = nullptr;
    TButton* btn_structure = nullptr;
    Tfrm_results* results = nullptr;
    TImageList images;

    // The groups of the last run, and its objects without the chosen property (its room kept
    // for the next run).
    GroupList last_run;

protected:
    void CreateParams(TCreateParams& Params) override;

private:
    void FormShow(TObject* Sender);
    void FormHide(TObject* Sender);
    void cmb_propertyChange(TObject* Sender);
    void cmb_propertyDrawItem(TWinControl* Control, int Index, TRect Rect, TOwnerDrawState State);
    void cbx_group_nameClick(TObject* Sender);
    void btn_structureClick(TObject* Sender);
    // Fills the results (between their begin_update and clear, and end_update) with the groups.
    void show_groups();

    Plugin* plugin;
    ardv_handle handle;
    bool first_show = true;  // this window has not been shown yet
};
