#pragma once
// Tfrm_filter: the filter window behind the ribbon's filter button. The user builds a list of
// conditions (field, operator, value) in a grid edited with three in-cell combos; below a
// splitter and a row of options, the embedded results window shows the objects that satisfy
// every condition and those that do not, recomputed after every change. The conditions can be
// saved under a name and applied again (FiltersList, file "filter.dat").
#include <vector>

#include "components/cmpt/controls/vo_splitter.h"
#include "platform/vcl/stdctrls/panel.h"
#include "plugin/gui/field_rows_form.h"
#include "plugin/gui/saved_rows_list.h"
#include "plugin/query/filter_condition.h"
#include "plugin/query/filter_engine.h"
#include "plugin/query/saved_filters_file.h"

class Tfrm_results;

// The saved filters of the filter window.
class FiltersList : public saved_rows_list<SavedFilter, Filter, &SavedFilter::conditions, SavedFiltersFile> {
public:
    using saved_rows_list::saved_rows_list;
};

class Tfrm_filter : public field_rows_form<Filter> {
public:
    explicit Tfrm_filter(Plugin* plugin);
    ~Tfrm_filter() override;

    // The viewer's colours (at a colour change and at every show).
    void apply_gui_colors();
    // No condition, no result; the field chooser refilled (at a model load, every show and when
    // the group-name box changes).
    void reset_filter();
    // The value editor's list: the distinct values of the current row's field over the model.
    void collect_values();
    // Runs the conditions and shows the two groups in the results window.
    void apply_filter();

    // The conditions are the grid's entries (rows 1..n); the new condition is row n + 1.
    std::vector<Filter>& conditions = rows;

    // --- components ---
    VO_combo* cmb_op = nullptr;
    VO_combo* cmb_value = nullptr;
    VO_splitter* splitter = nullptr;
    TPanel* Panel1 = nullptr;
    TCheckBox* cbx_active = nullptr;
    TCheckBox* cbx_visible = nullptr;
    TCheckBox* cbx_geometrical = nullptr;
    TButton* btn_structure = nullptr;
    TPanel* pnl_results = nullptr;
    Tfrm_results* results = nullptr;

    FiltersList saved_filters{*this, SAVED_FILTERS_FILE};

protected:
    void read_texts() override;
    void every_show() override;
    void entries_changed() override { apply_filter(); }

private:
    void build_options();
    void set_up_grid();
    void gridCellData(TObject* Sender, GridCellData& cell);
    void cmb_opEnter(TObject* Sender);
    void cmb_opExit(TObject* Sender);
    void cmb_valueExit(TObject* Sender);

    // The last run's lists, kept for their room (the results window copies what it shows).
    FilterRun last_run;
};
