#pragma once
// The stand-in viewer's main window, built with the platform's own controls: a tool bar (open,
// reload, theme, touch mode, language), the ribbon with the plug-ins' groups and buttons, the
// model tree, the "view" whose rectangle plug-ins ask for, the list of objects with their states
// (updated whenever a plug-in asks for a repaint), a filter field, and a status line with the
// last viewer action a plug-in asked for and the progress of a model being loaded.
#include <memory>
#include <string>
#include <vector>

#include "host/viewer/model_load_job.h"
#include "platform/vcl/application.h"
#include "platform/vcl/form.h"

class TPanel;
class TSpeedButton;
class TListBox;
class TEdit;
class TPopupMenu;

namespace viewer_app {

class ObjectList;
class TProgressBar;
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
    // switched by a command, plug-ins loaded or unloaded) and finishes a model load under way,
    // waiting for it (scripts see the window's loads end before their next line).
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

protected:
    void Resize() override;
    void Dispatch(TMessage& Message) override;

private:
    // A panel without frame or caption, aligned in its parent.
    TPanel* bar(TWinControl* parent, const char16_t* name, TAlign align, int size);
    void build_toolbar();
    void apply_texts();
    void update_caption();
    void choose_model();
    void poll_load();
    void finish_load();
    void show_loading(bool on);
    void set_visibility(int state);
    void choose_in_list();
    void choose_in_tree();
    void update_view_rect();
    void show_status(const std::string& line);

    TPanel* toolbar_ = nullptr;
    TPanel* ribbon_ = nullptr;
    TPanel* status_ = nullptr;
    TPanel* objects_panel_ = nullptr;
    TPanel* filter_bar_ = nullptr;
    TListBox* tree_ = nullptr;
    TEdit* filter_ = nullptr;
    TViewPane* view_ = nullptr;
    TPopupMenu* menu_ = nullptr;
    TProgressBar* progress_ = nullptr;
    TSpeedButton* open_ = nullptr;
    TSpeedButton* reload_ = nullptr;
    TSpeedButton* theme_ = nullptr;
    TSpeedButton* touch_ = nullptr;
    TSpeedButton* language_ = nullptr;
    std::unique_ptr<ObjectList> objects_;
    std::vector<unsigned long long> tree_ids_;
    std::string ribbon_key_;
    bool shown_dark_ = false, shown_touch_ = false;
    std::u16string shown_language_;
    std::unique_ptr<ModelLoadJob> job_;
    TIdleEvent previous_idle_;  // the application's idle handler before the window's
};

}  // namespace viewer_app
