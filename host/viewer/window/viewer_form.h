#pragma once
// The stand-in viewer's main window, built with the platform's own controls: a tool bar (open,
// reload, theme, touch mode, language, structure grid), the ribbon with the plug-ins' groups and
// buttons, the model tree, the "view" whose rectangle plug-ins ask for, the structure grid of the
// selected object, the list of objects with their states, a filter field, and a status line with
// what happened last and the progress of a model being loaded.
//
// The tree's and the list's highlighted rows are the host's selection. Whatever changes the
// selection, object states, the zoom or the structure grid (a plug-in through the host functions,
// a script, the user) is noted and the views catch up once, when the window's message comes (or at
// once for the user's own choices, and in sync).
#include <memory>
#include <string>
#include <vector>

#include "host/core/host.h"
#include "host/viewer/model_load_job.h"
#include "platform/vcl/application.h"
#include "platform/vcl/form.h"

class TPanel;
class TSpeedButton;
class TEdit;
class TLabel;
class TPopupMenu;
class TSplitter;

namespace viewer_app {

class ObjectList;
class TModelTreeView;
class TProgressBar;
class TStructureGrid;
class TViewPane;

class TViewerForm : public TForm {
public:
    explicit TViewerForm(TComponent* owner);
    ~TViewerForm() override;

    // Everything follows the host again: the model (tree, list), the ribbon, colours and texts.
    // Runs by itself whenever the host's model changes.
    void reload();
    // The ribbon follows the host's groups and buttons (when they changed).
    void refresh_ribbon();
    // The object states changed (a plug-in asked for a repaint).
    void states_changed();
    // Catches up with what changed behind the window's back (theme, touch mode or language
    // switched by a command, plug-ins loaded or unloaded, changes the views have not shown yet)
    // and finishes a model load under way, waiting for it (scripts see the window's loads end
    // before their next line).
    void sync();
    // Applies the host's theme and touch mode (and tells the plug-ins when `notify`).
    void apply_theme(bool notify);
    // Shows what went wrong in the status line and, with `dialog`, in a message box.
    void show_error(const std::string& message, bool dialog);
    // Opens a model file as Open and Reload do: a worker reads it while the status line shows the
    // progress and the window goes on working; the window's thread hands the model to the host
    // when the message loop next idles (not inside a modal window) or in sync. A failed load
    // keeps the model and shows why. Refused (false) while another load runs.
    bool load_model(const std::string& path, ModelLoadJob::Reader read = read_model);
    bool loading() const { return job_ != nullptr; }
    // The model file the window opened last (for Reload); set by whoever loads a model.
    std::string ModelPath;
    ObjectList& objects() { return *objects_; }
    TModelTreeView& tree() { return *tree_; }
    TStructureGrid& structure() { return *structure_; }
    // What the status line says.
    UnicodeString status() const;

protected:
    void Resize() override;
    void Dispatch(TMessage& Message) override;

private:
    // A panel without frame or caption, aligned in its parent.
    TPanel* bar(TWinControl* parent, const char16_t* name, TAlign align, int size);
    TSplitter* splitter(TAlign align);
    void build_toolbar();
    void build_structure_pane();
    void apply_texts();
    void update_caption();
    void choose_model();
    void poll_load();
    void finish_load();
    void show_loading(bool on);
    void set_visibility(int state);
    void update_view_rect();
    void show_status(const std::u16string& line);
    // A change the views have to show: noted now, shown by sync_views.
    void note_change(const host::HostChange& change);
    void sync_views();
    void show_structure_pane(bool on);
    void refresh_structure();
    // The panes beside and below the view give way so that the view keeps a useful size.
    void keep_view_room();

    TPanel* toolbar_ = nullptr;
    TPanel* ribbon_ = nullptr;
    TPanel* status_ = nullptr;
    TPanel* objects_panel_ = nullptr;
    TPanel* filter_bar_ = nullptr;
    TPanel* structure_panel_ = nullptr;
    TLabel* structure_title_ = nullptr;
    TSplitter* structure_split_ = nullptr;
    TModelTreeView* tree_ = nullptr;
    TStructureGrid* structure_ = nullptr;
    TEdit* filter_ = nullptr;
    TViewPane* view_ = nullptr;
    TPopupMenu* menu_ = nullptr;
    TProgressBar* progress_ = nullptr;
    TSpeedButton* open_ = nullptr;
    TSpeedButton* reload_ = nullptr;
    TSpeedButton* theme_ = nullptr;
    TSpeedButton* touch_ = nullptr;
    TSpeedButton* language_ = nullptr;
    TSpeedButton* structure_button_ = nullptr;
    std::unique_ptr<ObjectList> objects_;
    std::string ribbon_key_;
    bool shown_dark_ = false, shown_touch_ = false;
    std::u16string shown_language_;
    std::unique_ptr<ModelLoadJob> job_;
    TIdleEvent previous_idle_;  // the application's idle handler before the window's

    // Changes noted and not shown yet; the last change of each kind, in the order they came.
    std::vector<host::HostChange> pending_;
    bool sync_posted_ = false;
    // Where the selection changed: the view the user chose in is not scrolled, the other is.
    enum class ChoiceFrom { elsewhere, list, tree } choice_from_ = ChoiceFrom::elsewhere;
    // The status line's text while it says "Ready" (it follows the language).
    bool status_ready_ = true;
};

}  // namespace viewer_app
