#pragma once
// The stand-in viewer's main window, built with the platform's own controls: a tool bar (open,
// reload, theme, touch mode, language), the ribbon with the plug-ins' groups and buttons, the
// model tree, the "view" whose rectangle plug-ins ask for, the list of objects with their states
// (updated whenever a plug-in asks for a repaint), a filter field, and a status line with the
// last viewer action a plug-in asked for.
#include <memory>
#include <string>
#include <vector>

#include "platform/vcl/form.h"

class TPanel;
class TSpeedButton;
class TListBox;
class TEdit;
class TPopupMenu;
class TTimer;

namespace viewer_app {

class ObjectList;
class TViewPane;

class TViewerForm : public TForm {
public:
    explicit TViewerForm(TComponent* owner);
    ~TViewerForm() override;

    // Everything follows the host again: the model (tree, list), the ribbon, colours and texts.
    void Refresh();
    // The ribbon follows the host's groups and buttons (when they changed).
    void RefreshRibbon();
    // The object states changed (a plug-in asked for a repaint).
    void StatesChanged();
    // Catches up with what changed behind the window's back (a model loaded by a command, a
    // plug-in loaded or unloaded); the window's timer does the same on its own.
    void Sync();
    // Applies the host's theme and touch mode (and tells the plug-ins when `notify`).
    void ApplyTheme(bool notify);
    // Shows what went wrong in the status line and, with `dialog`, in a message box.
    void ShowError(const std::string& message, bool dialog);
    // The model file the window opened last (for Reload); set by whoever loads a model.
    std::string ModelPath;
    ObjectList& Objects() { return *objects_; }

protected:
    void Resize() override;

private:
    // A panel without frame or caption, aligned in its parent.
    TPanel* Bar(TWinControl* parent, const char16_t* name, TAlign align, int size);
    void BuildToolbar();
    void ApplyTexts();
    void OpenModel();
    void LoadModel(const std::string& path);
    void SetVisibility(int state);
    void ChooseInList();
    void ChooseInTree();
    void CheckModel();
    void UpdateViewRect();
    void ShowStatus(const std::string& line);

    TPanel* toolbar_ = nullptr;
    TPanel* ribbon_ = nullptr;
    TPanel* status_ = nullptr;
    TPanel* objectsPanel_ = nullptr;
    TPanel* filterBar_ = nullptr;
    TListBox* tree_ = nullptr;
    TEdit* filter_ = nullptr;
    TViewPane* view_ = nullptr;
    TPopupMenu* menu_ = nullptr;
    TTimer* timer_ = nullptr;
    TSpeedButton* open_ = nullptr;
    TSpeedButton* reload_ = nullptr;
    TSpeedButton* theme_ = nullptr;
    TSpeedButton* touch_ = nullptr;
    TSpeedButton* language_ = nullptr;
    std::unique_ptr<ObjectList> objects_;
    std::vector<unsigned long long> treeIds_;
    std::string ribbonKey_;
    bool shownDark_ = false, shownTouch_ = false;
    std::u16string shownLanguage_;
    const void* shownModel_ = nullptr;
    size_t shownCount_ = static_cast<size_t>(-1);
};

}  // namespace viewer_app
