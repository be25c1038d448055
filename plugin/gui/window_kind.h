#pragma once
// What the plug-in object knows of one of its windows: how it is made, and which of its operations
// the viewer's events reach (colours, a new model, the selection). A kind without `create` is a
// window not built: its button opens nothing. window_kinds.h names the kind of every slot.
#include <functional>

#include "platform/vcl/form.h"
#include "plugin/plugin.h"

struct WindowKind {
    std::function<TCustomForm*(Plugin&)> create;            // a new window, not shown
    std::function<void(TCustomForm&)> apply_gui_colors;     // the viewer's colours changed
    std::function<void(TCustomForm&)> model_changed;        // a model was loaded
    std::function<void(TCustomForm&)> show_selection;       // the viewer's selection changed (shown windows only)
};

// The kind of a form made as `new Form(&plugin)`, from its operations (null: the event passes it by).
template <class Form>
WindowKind window_kind(void (Form::*colors)(), void (Form::*reset)(), void (Form::*selection)() = nullptr) {
    const auto call = [](void (Form::*op)()) -> std::function<void(TCustomForm&)> {
        if (!op) return {};
        return [op](TCustomForm& form) { (static_cast<Form&>(form).*op)(); };
    };
    return {[](Plugin& plugin) -> TCustomForm* { return new Form(&plugin); }, call(colors), call(reset),
            call(selection)};
}

// The plug-in's tool windows are owned by the viewer's window (the owner window of the plug-in's
// load) and stay above it; each form sets this in its constructor and clears WS_CHILD in its
// CreateParams, so that it stays a top-level window of its own.
void set_owner_window(TCustomForm& form, const Plugin& plugin);
